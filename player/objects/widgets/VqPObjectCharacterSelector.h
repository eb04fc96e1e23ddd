// VqPObjectCharacterSelector: a horizontal carousel of every playable character. The
// player drags it (with inertia) or taps a neighbour; the character resting in the
// centre is the current one and, once unlocked, the saved selected character. Labels
// show the current character's name and coin price; an unlock button buys it by its
// purchase method, and a pulsing suggestion offers one locked character the player
// can afford.
#pragma once

#include "nodes/CCNode.h"

#include "dispatch/CCTouchDelegate.h"

#include "base/CCGeometry.h"

#include <memory>
#include <vector>

class CCLabelBMFont;
class CCMenuItemSprite;
class VqModelAnimation;
class VqModelAssetCharacter;
class VqModelObjectCharacterSelector;
class VqPAnimationObject;
class VqSound;

class VqPObjectCharacterSelector : public CCNode, public CCTouchDelegate {
public:
    // Autoreleased; placed at the model's randomised position and rotation.
    static VqPObjectCharacterSelector* create(std::shared_ptr<VqModelObjectCharacterSelector> model);

    // Centres `index` and shows its labels (ignored outside the character list).
    void setSelectedIndex(int index);
    // Buys or unlocks character `index` by its purchase method.
    void unlockCharacter(int index);
    // The character in the centre.
    int currentIndex() const { return m_currentIndex; }

    // The screen restarts the selector's animation with its transition state.
    void setTransition(int animationKey);

    void update(float dt) override;
    // The touch delegate stands registered only while the selector is on the stage.
    void onEnter() override;
    void onExit() override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;

    ~VqPObjectCharacterSelector() override;

private:
    // One character of the carousel; each icon may be absent.
    struct Entry {
        std::shared_ptr<VqModelAssetCharacter> character;
        VqPAnimationObject* regularIcon = nullptr;
        VqPAnimationObject* selectedIcon = nullptr;
        VqPAnimationObject* lockedIcon = nullptr;
    };

    // suggestedIndex values besides a character index.
    static constexpr int kNoSuggestion = -1;
    static constexpr int kSuggestionUsed = -2;

    explicit VqPObjectCharacterSelector(std::shared_ptr<VqModelObjectCharacterSelector> model);

    // --- building (VqPObjectCharacterSelector.cpp) ---
    void initWithModel();
    void buildLabels();
    void buildEntries();
    VqPAnimationObject* makeIconNode(const std::shared_ptr<VqModelAnimation>& animation);
    void buildSuggestion();
    void buildUnlockControls();
    void buildUnlockAnimation(const std::shared_ptr<VqModelAnimation>& animation);
    // A menu item of frame 0's sprites in a menu of its own; null without a sprite.
    CCMenuItemSprite* addSpriteItem(const VqModelAnimation& animation, SEL_MenuHandler handler);
    void buildSounds();
    void showCharacter(int index);
    void refreshIcons();
    bool hasCharacter(int index) const;
    // The saved selected character, or 0 when it names no character of this carousel.
    int savedSelection() const;
    void takeSavedSelection();

    // --- scrolling (VqPObjectCharacterSelectorScrolling.cpp) ---
    bool inTouchArea(CCTouch* touch);
    void tapAt(float nodeX);
    void stepScroll();
    void placeIcons(float dt, bool moving);
    void showUnlockControls();

    // --- unlocking (VqPObjectCharacterSelectorUnlock.cpp) ---
    void updateSuggestion(float dt);
    void chooseSuggestion();
    void onUnlockSuggestion(CCObject* sender);
    void onUnlockButton(CCObject* sender);
    void unlockWithCoins(const VqModelAssetCharacter& character, int index);
    void unlockByPurchase(const VqModelAssetCharacter& character);
    void unlockByVideo();
    void unlockByWebLink(const VqModelAssetCharacter& character);
    void completeUnlock();
    void onPurchaseCompleted(const char* identifier);
    // Unlocks and selects character `index` in the saved progress, plays the yes sound
    // and saves.
    void grantCharacter(int index);

    std::shared_ptr<VqModelObjectCharacterSelector> m_model;
    // The model's "Spread", checked once: the distance in points between neighbours.
    float m_spread = 0.0f;
    std::vector<Entry> m_entries;
    float m_scrollOffset = 0.0f;
    float m_targetOffset = 0.0f;
    int m_currentIndex = 0;
    int m_selectedIndex = 0;
    int m_suggestedIndex = kNoSuggestion;
    bool m_dragging = false;
    bool m_webLinkPending = false;
    int m_webLinkCountdown = 0;
    CCLabelBMFont* m_priceLabel = nullptr;
    CCLabelBMFont* m_nameLabel = nullptr;
    CCMenuItemSprite* m_unlockItem = nullptr;
    VqPAnimationObject* m_unlockAnimation = nullptr;
    CCMenuItemSprite* m_suggestionItem = nullptr;
    float m_suggestionPhase = 0.0f;
    float m_velocity = 0.0f;
    CCPoint m_suggestionBaseScale{1.0f, 1.0f};
    float m_time = 0.0f;
    int m_animationKey = 0;
    std::unique_ptr<VqSound> m_unlockYesSound;
    std::unique_ptr<VqSound> m_unlockNoSound;
};
