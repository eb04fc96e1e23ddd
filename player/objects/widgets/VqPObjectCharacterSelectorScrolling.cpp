// The carousel's motion: touches that drag or tap it, and the per-frame step that lets
// it coast, springs the current character to the centre and places the icons.
#include "objects/widgets/VqPObjectCharacterSelector.h"

#include "objects/base/VqPAnimationObject.h"
#include "objects/widgets/VqTouchControl.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/gameobjects/VqModelObjectCharacterSelector.h"
#include "services/VqPSettingsController.h"

#include "dispatch/CCTouch.h"
#include "labels/CCLabelBMFont.h"
#include "menus/CCMenuItemSprite.h"

#include <algorithm>
#include <cmath>

namespace {

// A drag moves the carousel a little faster than the finger.
constexpr float kDragGain = 1.2f;
constexpr float kMaxVelocity = 50.0f;
// Below this speed the carousel stops coasting and springs into place.
constexpr float kCoastingSpeed = 2.0f;
constexpr float kCoastingDecay = 0.94f;
// Extra braking while the first or last character is in the centre.
constexpr float kEndBraking = 0.7f;
constexpr float kSpringKeep = 0.7f;
constexpr float kSpringPull = 0.3f;
// The share of the distance to the target covered each frame.
constexpr float kFollow = 0.25f;

void setShown(CCNode* node, bool shown)
{
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

} // namespace

bool VqPObjectCharacterSelector::inTouchArea(CCTouch* touch)
{
    return inControlArea(convertTouchToNodeSpace(touch), m_model->scale(m_time, m_animationKey));
}

bool VqPObjectCharacterSelector::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    if (!isVisible()) {
        return false;
    }
    m_velocity = 0.0f;
    return inTouchArea(touch);
}

void VqPObjectCharacterSelector::ccTouchMoved(CCTouch* touch, CCEvent*)
{
    if (!isVisible()) {
        return;
    }
    if (inTouchArea(touch)) {
        m_dragging = true;
    }
    if (m_dragging) {
        const float dx = touch->getLocation().x - touch->getPreviousLocation().x;
        m_targetOffset += kDragGain * dx;
        m_velocity = std::clamp(kDragGain * dx, -kMaxVelocity, kMaxVelocity);
    }
    refreshIcons();
}

void VqPObjectCharacterSelector::ccTouchEnded(CCTouch* touch, CCEvent*)
{
    if (!isVisible()) {
        return;
    }
    if (!m_dragging) {
        tapAt(convertTouchToNodeSpace(touch).x);
    }
    m_dragging = false;
    refreshIcons();
}

// A tap on a neighbour, rounded to the nearest character, centres it. With a spread of 0
// no neighbour can be told apart, and the tap changes nothing.
void VqPObjectCharacterSelector::tapAt(float nodeX)
{
    const double spread = m_spread;
    if (spread == 0.0) {
        return;
    }
    const double reach = nodeX > 0.0f ? nodeX + spread / 2.0 : nodeX - spread / 2.0;
    // In double, so that no step count overflows or converts out of range.
    const double index = m_currentIndex + std::trunc(reach / spread);
    if (!(index >= 0.0 && index < static_cast<double>(m_entries.size()))) {
        return;
    }
    m_currentIndex = static_cast<int>(index);
    showCharacter(m_currentIndex);
}

void VqPObjectCharacterSelector::update(float dt)
{
    m_time += dt;
    if (m_webLinkPending && --m_webLinkCountdown <= 0) {
        m_webLinkPending = false;
        completeUnlock();
        refreshIcons();
    }
    if (savedSelection() != m_selectedIndex) {
        takeSavedSelection();
        m_currentIndex = m_selectedIndex;
        refreshIcons();
    }
    const bool moving = std::fabs(m_velocity) > kCoastingSpeed;
    stepScroll();
    placeIcons(dt, moving);
    showUnlockControls();
    updateSuggestion(dt);
    setPosition(m_model->position(m_time, m_animationKey));
}

void VqPObjectCharacterSelector::stepScroll()
{
    if (!m_dragging) {
        if (std::fabs(m_velocity) > kCoastingSpeed) {
            m_velocity *= kCoastingDecay;
            m_targetOffset += m_velocity;
            if (m_currentIndex == 0 || m_currentIndex + 1 == static_cast<int>(m_entries.size())) {
                m_velocity *= kEndBraking;
            }
        } else {
            m_targetOffset =
                kSpringKeep * m_scrollOffset - kSpringPull * m_spread * static_cast<float>(m_currentIndex);
        }
    }
    m_scrollOffset = kFollow * m_targetOffset + (1.0f - kFollow) * m_scrollOffset;
}

// While the carousel moves, the character passing the centre becomes the current one.
void VqPObjectCharacterSelector::placeIcons(float dt, bool moving)
{
    const float opacity = m_model->opacity(m_time, m_animationKey);
    // Truncated like an int, but kept a float so that negating it cannot overflow.
    const float half = std::trunc(m_spread * 0.5f);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const float x = m_spread * static_cast<float>(i) + m_scrollOffset;
        const Entry& entry = m_entries[i];
        for (VqPAnimationObject* icon : {entry.regularIcon, entry.selectedIcon, entry.lockedIcon}) {
            if (icon != nullptr) {
                icon->setOpacityFactor(opacity);
                icon->setPosition(CCPoint(x, 0.0f));
                icon->update(dt);
            }
        }
        if (-half < x && x < half && (m_dragging || moving)) {
            m_currentIndex = static_cast<int>(i);
            showCharacter(m_currentIndex);
            refreshIcons();
        }
    }
}

// A character with nothing to unlock (unlocked already, or none at all) shows no price
// and no unlock button.
void VqPObjectCharacterSelector::showUnlockControls()
{
    const bool locked = hasCharacter(m_currentIndex) &&
                        !VqPSettingsController::sharedInstance()->isCharacterUnlocked(
                            static_cast<std::uint32_t>(m_currentIndex));
    setShown(m_unlockItem, locked);
    setShown(m_unlockAnimation, locked);
    if (!locked) {
        setShown(m_priceLabel, false);
        return;
    }
    const VqModelAssetCharacter& character = *m_entries[static_cast<std::size_t>(m_currentIndex)].character;
    setShown(m_priceLabel, character.price() != 0.0f && character.purchaseMethod() == "kInGameCurrency");
}
