/*
 * Holds up to three image nodes in slots, each retained and made a child of the item, and shows
 * one of them according to the enabled and selected states. Each slot setter swaps its image
 * through replaceImage and then recomputes visibility. The selected, unselected and setEnabled
 * overrides recompute it after the base class updates the state. The normal image also sets the
 * content size.
 */
#include "menus/CCMenuItemSprite.h"

CCMenuItemSprite::CCMenuItemSprite()
{
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

CCMenuItemSprite::~CCMenuItemSprite()
{
    // Drops the reference each slot took in replaceImage.
    releaseHeld(m_normalImage);
    releaseHeld(m_selectedImage);
    releaseHeld(m_disabledImage);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage)
{
    return create(normalImage, selectedImage, disabledImage, nullptr, nullptr);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage,
                                           CCObject* target, SEL_MenuHandler selector)
{
    auto* item = new CCMenuItemSprite();
    if (!item->initWithNormalSprite(normalImage, selectedImage, disabledImage, target, selector)) {
        // Init fails only on a null normal image; the new object is released and null returned.
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool CCMenuItemSprite::initWithNormalSprite(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage,
                                            CCObject* target, SEL_MenuHandler selector)
{
    // Checked before anything changes, so a failed re-initialisation keeps the old images and
    // target.
    if (!normalImage) {
        return false;
    }
    initWithTarget(target, selector);
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

void CCMenuItemSprite::setNormalImage(CCNode* image)
{
    replaceImage(m_normalImage, image);
    // Clearing the normal image leaves a zero content size.
    setContentSize(image ? image->getContentSize() : CCSizeZero);
    updateImagesVisibility();
}

void CCMenuItemSprite::setSelectedImage(CCNode* image)
{
    replaceImage(m_selectedImage, image);
    updateImagesVisibility();
}

void CCMenuItemSprite::setDisabledImage(CCNode* image)
{
    replaceImage(m_disabledImage, image);
    updateImagesVisibility();
}

void CCMenuItemSprite::replaceImage(CCNode*& slot, CCNode* image)
{
    if (image == slot) {
        return;
    }
    CCNode* old = slot;
    slot = image;
    if (image) {
        // Retained before detaching, so an image held only by its old parent survives the move.
        image->retain();
        // An image that is already a child of this item, such as one in another slot, is not added
        // twice; any other is taken from its old parent without cleanup, so its actions keep
        // running.
        if (image->getParent() != this) {
            image->removeFromParentAndCleanup(false);
            addChild(image);
        }
        image->setAnchorPoint(CCPointZero);
    }
    if (old) {
        // An image moved to another slot of this item stays a child.
        if (!holdsImage(old)) {
            // Removed with cleanup, which also stops the old image's actions and schedules.
            removeChild(old, true);
        }
        old->release();
    }
}

bool CCMenuItemSprite::holdsImage(const CCNode* image) const
{
    return image == m_normalImage || image == m_selectedImage || image == m_disabledImage;
}

void CCMenuItemSprite::selected()
{
    CCMenuItem::selected();
    updateImagesVisibility();
}

void CCMenuItemSprite::unselected()
{
    CCMenuItem::unselected();
    updateImagesVisibility();
}

void CCMenuItemSprite::setEnabled(bool enabled)
{
    CCMenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void CCMenuItemSprite::updateImagesVisibility()
{
    // Disabled wins over selected, and selected shows only while enabled; a missing image falls
    // back to the normal one, e.g. a disabled item without a disabled image shows the normal
    // image.
    const bool showDisabled = !isEnabled() && m_disabledImage;
    const bool showSelected = isEnabled() && isSelected() && m_selectedImage;
    if (m_normalImage) {
        m_normalImage->setVisible(!showDisabled && !showSelected);
    }
    if (m_selectedImage) {
        m_selectedImage->setVisible(showSelected);
    }
    if (m_disabledImage) {
        m_disabledImage->setVisible(showDisabled);
    }
}
