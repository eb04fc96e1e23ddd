// CCMenuItemSprite: a menu item shown by up to three images: normal, selected (shown
// while pressed) and disabled (shown while disabled). The images are children of the
// item; its content size is the normal image's.
#pragma once

#include "menus/CCMenuItem.h"

class CCMenuItemSprite : public CCMenuItem {
public:
    CCMenuItemSprite();
    ~CCMenuItemSprite() override;

    // `selectedImage` and `disabledImage` may be null; `normalImage` may not.
    static CCMenuItemSprite* create(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage = nullptr);
    static CCMenuItemSprite* create(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage,
                                    CCObject* target, SEL_MenuHandler selector);

    // May be called again on a live item to change its images and target; the enabled
    // and selected states are kept.
    bool initWithNormalSprite(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage, CCObject* target,
                              SEL_MenuHandler selector);

    void setNormalImage(CCNode* image);
    CCNode* getNormalImage() const { return m_normalImage; }
    void setSelectedImage(CCNode* image);
    CCNode* getSelectedImage() const { return m_selectedImage; }
    void setDisabledImage(CCNode* image);
    CCNode* getDisabledImage() const { return m_disabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    // Swaps one image slot: the old image leaves the item, the new one joins it.
    void replaceImage(CCNode*& slot, CCNode* image);
    bool holdsImage(const CCNode* image) const;
    void updateImagesVisibility();

    CCNode* m_normalImage = nullptr;
    CCNode* m_selectedImage = nullptr;
    CCNode* m_disabledImage = nullptr;
};
