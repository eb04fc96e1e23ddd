// VqPObjectCharacterSelector: a horizontal carousel of every playable character. The
// player drags it (with inertia) or taps a neighbour; the character resting in the
// centre is the current one and, once unlocked, the saved selected character. Labels
// show the current character's name and coin price; an unlock button buys it by its
// purchase method, and a pulsing suggestion offers one locked character the player
// can afford.
#pragma once

#include "nodes/CCNode.h"

#include "dispatch/CCTouchDelegate.h"

#include <memory>

class VqModelObjectCharacterSelector;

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

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;

private:
    explicit VqPObjectCharacterSelector(std::shared_ptr<VqModelObjectCharacterSelector> model);

    std::shared_ptr<VqModelObjectCharacterSelector> m_model;
    int m_currentIndex = 0;
};
