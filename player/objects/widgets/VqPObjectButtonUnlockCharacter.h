// VqPObjectButtonUnlockCharacter: a menu button for one playable character ("Character",
// the character model's id). It shows the character's locked, unlocked or selected
// icon as the saved progress says each frame; a press unlocks the character by its
// "Purchase Method" (coins, purchase, rewarded video, web link) or selects it. Without
// its character it keeps its built look and acts as a plain button.
#pragma once

#include "objects/widgets/VqPObjectButton.h"

#include <memory>

class VqModelAnimation;
class VqModelAssetCharacter;
class VqPAnimationObject;

class VqPObjectButtonUnlockCharacter : public VqPObjectButton {
public:
    static constexpr int kStateUnlocked = 1;
    static constexpr int kStateLocked = 2;
    static constexpr int kStateSelected = 3;

    static VqPObjectButtonUnlockCharacter* create(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage);

    void setModel(std::shared_ptr<VqModelObjectButton> model) override;
    void activate() override;
    void update(float dt) override;

    // Unlocks and selects the character; also the success answer of purchases and videos.
    void completeUnlock();
    void onPurchaseCompleted(const char* identifier);

    int state() const { return m_state; }
    const std::shared_ptr<VqModelAssetCharacter>& character() const { return m_character; }

private:
    VqPObjectButtonUnlockCharacter() = default;

    void buildLook();
    VqPAnimationObject* addIcon(const std::shared_ptr<VqModelAnimation>& animation);
    void unlockCharacter();
    void showLocked();
    void showSelected();
    void showUnlocked();
    // The own image, or else the locked icon.
    CCNode* imageNode() const;
    void stepIcons(float dt);
    void applyShowWhenSelected();

    std::shared_ptr<VqModelAssetCharacter> m_character;
    std::uint32_t m_characterIndex = 0;
    CCNode* m_ownImage = nullptr;
    VqPAnimationObject* m_regularIcon = nullptr;
    VqPAnimationObject* m_lockedIcon = nullptr;
    VqPAnimationObject* m_selectedIcon = nullptr;
    int m_state = kStateLocked;
    bool m_webLinkPending = false;
    int m_webLinkCountdown = 0;
};
