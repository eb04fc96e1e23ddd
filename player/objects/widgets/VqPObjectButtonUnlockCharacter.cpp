/*
 * Drives one character's unlock button. setModel finds the character by id and its position in the
 * controller's character list, which is the index the settings use for unlocking and selection;
 * buildLook then adds a normal image and up to three icon children. Each update works out the
 * state from the settings, shows the matching icons, counts down a pending web-link unlock, steps
 * the icon animations and applies the show-when-selected rule. activate acts on the state left by
 * the last update: a locked character starts its purchase route and an unlocked one is selected.
 */
#include "objects/widgets/VqPObjectButtonUnlockCharacter.h"

#include "objects/base/VqPAnimationObject.h"
#include "objects/widgets/VqButtonCreation.h"
#include "objects/widgets/VqColorSprite.h"
#include "objects/widgets/VqPObjectCharacterSelector.h"

#include "catalogue/VqCallbackHolder.h"
#include "catalogue/VqDecimalText.h"
#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/behaviour/VqModelComponentCharacterIcon.h"
#include "catalogue/buttons/VqModelObjectButtonCharacterUnlock.h"
#include "catalogue/media/VqModelSpriteContainer.h"
#include "model/VqModelController.h"
#include "screens/VqPScreenUi.h"
#include "screens/VqPScreensController.h"
#include "services/VqAdController.h"
#include "services/VqCoins.h"
#include "services/VqLog.h"
#include "services/VqPSettingsController.h"
#include "services/VqServices.h"

#include "base/ccTypes.h"
#include "sprites/CCSprite.h"

#include <algorithm>

namespace {

constexpr float kBareImageSide = 100.0f;
// Updates after a web-link press before the unlock completes.
constexpr int kWebLinkUpdates = 10;

VqPSettingsController& settings()
{
    return *VqPSettingsController::sharedInstance();
}

// The character selector of the menu the player sees (the game field's overlay while a
// field runs); none when that screen has none.
const VqPObjectCharacterSelector* shownCharacterSelector()
{
    // The cast yields null when the current scene is no VqPScreenUi.
    const auto* screen = dynamic_cast<VqPScreenUi*>(VqPScreensController::sharedInstance()->currentScreenScene());
    return screen != nullptr ? screen->characterSelector() : nullptr;
}

void setShown(CCNode* node, bool shown)
{
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

} // namespace

VqPObjectButtonUnlockCharacter* VqPObjectButtonUnlockCharacter::create(CCNode* normalImage, CCNode* selectedImage,
                                                                       CCNode* disabledImage)
{
    return initCreatedButton(new VqPObjectButtonUnlockCharacter(), normalImage, selectedImage, disabledImage);
}

void VqPObjectButtonUnlockCharacter::setModel(std::shared_ptr<VqModelObjectButton> model)
{
    VqPObjectButton::setModel(std::move(model));
    const auto unlock = modelCast<VqModelObjectButtonCharacterUnlock>(this->model());
    const VqModelController& models = *VqModelController::sharedInstance();
    // Without an unlock model, or with an unknown id, m_character stays null and no look is built;
    // the other methods check it.
    m_character = unlock ? models.getModelAs<VqModelAssetCharacter>(idFromText(unlock->character())) : nullptr;
    if (!m_character) {
        return;
    }
    const auto characters = models.getModels<VqModelAssetCharacter>();
    // The index is the character's position in the controller's list; for example the third
    // character gets 2.
    m_characterIndex =
        static_cast<std::uint32_t>(std::find(characters.begin(), characters.end(), m_character) - characters.begin());
    buildLook();
}

void VqPObjectButtonUnlockCharacter::buildLook()
{
    const auto image = model()->spriteContainer();
    // The sprite is released once set as the normal image, which keeps it as a child.
    CCSprite* sprite = image ? image->getSprite(1.0f, true) : nullptr;
    if (sprite != nullptr) {
        m_ownImage = sprite;
        setNormalImage(sprite);
        sprite->release();
    } else if (!image) {
        CCSprite* bare = createColorSprite(CCSize(kBareImageSide, kBareImageSide), ccColor4B{0, 0, 0, 255});
        setNormalImage(bare);
    }
    const auto icons = firstChildOf<VqModelComponentCharacterIcon>(*m_character);
    // The default animation stands in only when there is no icon component; with a component, its
    // regular icon is used even when null.
    m_regularIcon = addIcon(icons ? icons->regularIcon() : m_character->defaultAnimation());
    if (icons) {
        m_lockedIcon = addIcon(icons->lockedIcon());
        m_selectedIcon = addIcon(icons->selectedIcon());
    }
}

VqPAnimationObject* VqPObjectButtonUnlockCharacter::addIcon(const std::shared_ptr<VqModelAnimation>& animation)
{
    if (!animation) {
        return nullptr;
    }
    auto* icon = new VqPAnimationObject(animation);
    const CCNode* normal = getNormalImage();
    if (normal != nullptr) {
        const CCSize size = normal->getContentSize();
        // The icon is centred on the normal image; a 100 by 100 image puts it at (50, 50).
        icon->setPosition(CCPoint(size.width / 2.0f, size.height / 2.0f));
    }
    icon->setWorldLayer(nullptr);
    addChild(icon);
    // After the release the button holds the only reference, so the returned pointer lives as long
    // as the child.
    icon->release();
    return icon;
}

// Without its character the button is a plain button.
void VqPObjectButtonUnlockCharacter::activate()
{
    if (m_character) {
        // m_state comes from the last update(), not from the settings at the moment of the press.
        if (m_state == kStateLocked) {
            unlockCharacter();
        } else if (m_state == kStateUnlocked) {
            settings().setSelectedCharacter(static_cast<std::int32_t>(m_characterIndex));
            showSelected();
        }
    }
    VqPObjectButton::activate();
}

void VqPObjectButtonUnlockCharacter::unlockCharacter()
{
    const std::string& method = m_character->purchaseMethod();
    if (method == "kInGameCurrency") {
        // The coins are checked before paying; on a shortfall nothing is unlocked and the
        // shortfall is reported.
        if (canPayCoins(m_character->price())) {
            payCoins(m_character->price());
            settings().unlockCharacter(m_characterIndex);
            settings().setSelectedCharacter(static_cast<std::int32_t>(m_characterIndex));
            settings().save();
        } else {
            VqLog("not enought coins to unlock");
            reportNotEnoughCoins();
        }
    } else if (method == "kInAppPurchase") {
        if (!m_character->storeIdentifier().empty()) {
            // The button and onPurchaseCompleted are registered as the answer before the store
            // identifier is handed over; an empty identifier does nothing.
            VqCallbackHolder::shared().set(this, &VqPObjectButtonUnlockCharacter::onPurchaseCompleted);
            VqCallbackHolder::shared().invoke(m_character->storeIdentifier().c_str());
        }
    } else if (method == "kRewardedVideos") {
        // retain keeps the button alive until the video callback runs, and the release in the
        // callback balances it whether or not the video rewarded.
        retain();
        VqAdController::sharedInstance()->showRewardedVideo([this](bool, bool rewarded) {
            if (rewarded) {
                completeUnlock();
            }
            release();
        });
    } else if (method == "kWebLink") {
        if (!m_character->webLink().empty()) {
            VqServices::sharedInstance()->openUrl(m_character->webLink());
        }
        // The unlock follows ten updates later even when there is no link to open.
        m_webLinkPending = true;
        m_webLinkCountdown = kWebLinkUpdates;
    }
}

void VqPObjectButtonUnlockCharacter::onPurchaseCompleted(const char*)
{
    completeUnlock();
}

void VqPObjectButtonUnlockCharacter::completeUnlock()
{
    // Guards the purchase and video answers for a button without a character.
    if (!m_character) {
        return;
    }
    settings().unlockCharacter(m_characterIndex);
    settings().setSelectedCharacter(static_cast<std::int32_t>(m_characterIndex));
    settings().save();
    showSelected();
}

void VqPObjectButtonUnlockCharacter::update(float dt)
{
    VqPObjectButton::update(dt);
    if (!m_character) {
        return;
    }
    // The state comes from the settings every frame, so unlocks made elsewhere show here.
    if (!settings().isCharacterUnlocked(m_characterIndex)) {
        showLocked();
    } else if (settings().selectedCharacter() == static_cast<std::int32_t>(m_characterIndex)) {
        showSelected();
    } else {
        showUnlocked();
    }
    // Pre-decrement: from 10, the unlock completes on the tenth update after the press.
    if (m_webLinkPending && --m_webLinkCountdown <= 0) {
        m_webLinkPending = false;
        completeUnlock();
    }
    stepIcons(dt);
    applyShowWhenSelected();
}

CCNode* VqPObjectButtonUnlockCharacter::imageNode() const
{
    return m_ownImage != nullptr ? m_ownImage : m_lockedIcon;
}

void VqPObjectButtonUnlockCharacter::showLocked()
{
    m_state = kStateLocked;
    setShown(imageNode(), true);
    // The regular icon stands in while locked only when there is neither an own image nor a locked
    // icon.
    setShown(m_regularIcon, m_ownImage == nullptr && m_lockedIcon == nullptr);
    setShown(m_selectedIcon, false);
}

void VqPObjectButtonUnlockCharacter::showSelected()
{
    m_state = kStateSelected;
    setShown(imageNode(), false);
    setShown(m_selectedIcon, true);
    // With no selected icon, the regular icon shows the selected state.
    setShown(m_regularIcon, m_selectedIcon == nullptr);
}

void VqPObjectButtonUnlockCharacter::showUnlocked()
{
    m_state = kStateUnlocked;
    setShown(m_regularIcon, true);
    setShown(imageNode(), false);
    setShown(m_selectedIcon, false);
}

void VqPObjectButtonUnlockCharacter::stepIcons(float dt)
{
    // One opacity from the model's clock and transition state is applied to all three icons.
    const float opacity = model()->opacity(clock(), transitionState());
    for (VqPAnimationObject* icon : {m_regularIcon, m_lockedIcon, m_selectedIcon}) {
        if (icon != nullptr) {
            icon->setOpacityFactor(opacity);
            icon->update(dt);
        }
    }
}

// Shown only while locked and centred in the selector; a screen without a selector
// never shows it.
void VqPObjectButtonUnlockCharacter::applyShowWhenSelected()
{
    const auto unlock = modelCast<VqModelObjectButtonCharacterUnlock>(model());
    // The rule applies only to buttons with their own image.
    if (!unlock || !unlock->showWhenSelected() || m_ownImage == nullptr) {
        return;
    }
    const VqPObjectCharacterSelector* selector = shownCharacterSelector();
    // For example, a locked character with index 2 shows only while the selector's current index
    // is 2.
    setVisible(m_state == kStateLocked && selector != nullptr &&
               selector->currentIndex() == static_cast<int>(m_characterIndex));
}
