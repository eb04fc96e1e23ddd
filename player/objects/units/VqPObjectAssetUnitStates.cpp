// A unit's states and visibility: the idle animation while alive, the defeated one
// while dying; a spawner and a finished unit show neither.
#include "objects/units/VqPObjectAssetUnit.h"

#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "objects/base/VqPAnimationObject.h"
#include "services/VqSound.h"

void VqPObjectAssetUnit::setState(int state)
{
    VqPObjectAsset::setState(state);
    // Entering the dying state detaches the idle animation without cleanup and plays any death
    // sound. With no defeated animation, nothing would ever call onDefeatedAnimationEnd, so the
    // unit goes straight to finished.
    if (state == kVqStateDying) {
        if (m_idleAnimation != nullptr) {
            m_idleAnimation->removeFromParentAndCleanup(false);
        }
        if (const auto sound = m_unitModel->deathSound()) {
            VqSound::playAndForget(sound, this, false, false);
        }
        if (m_defeatedAnimation == nullptr) {
            setState(kVqStateFinished);
            return;
        }
        // The parent check stops a second entry into the dying state from adding the defeated
        // animation twice.
        if (m_defeatedAnimation->getParent() == nullptr) {
            addChild(m_defeatedAnimation, m_unitModel->zDepth());
        }
        // Setting the current visibility again runs setVisible's choice, which hides idle and
        // shows the defeated animation.
        setVisible(isVisible());
    } else if (state == kVqStateFinished) {
        // A finished spawner leaves the input lists, so presses of its action no longer reach it.
        if (isSpawner()) {
            leaveActionLists();
        }
        if (m_defeatedAnimation != nullptr) {
            m_defeatedAnimation->removeFromParentAndCleanup(false);
        }
        if (m_wakeUpSound != nullptr) {
            m_wakeUpSound->stop();
        }
    }
}

void VqPObjectAssetUnit::onDefeatedAnimationEnd()
{
    // Only a dying unit moves on to finished. In any other state the call does nothing.
    if (state() == kVqStateDying) {
        setState(kVqStateFinished);
    }
}

void VqPObjectAssetUnit::setVisible(bool visible)
{
    VqPObjectAsset::setVisible(visible);
    // A spawned copy that becomes invisible is finished for good, and it returns before any
    // animation is touched.
    if (!visible && (typeFlags() & kVqTypeSpawnedCopy) != 0) {
        if (state() != kVqStateFinished) {
            setState(kVqStateFinished);
        }
        return;
    }
    if (!visible || hasOverrideAnimations()) {
        setAnimationShown(m_idleAnimation, false);
        setAnimationShown(m_defeatedAnimation, false);
        return;
    }
    if (state() == kVqStateDying) {
        setAnimationShown(m_idleAnimation, false);
        setAnimationShown(m_defeatedAnimation, true);
    } else if (state() != kVqStateFinished && !isSpawner()) {
        setAnimationShown(m_idleAnimation, true);
    }
}

void VqPObjectAssetUnit::setAnimationShown(VqPAnimationObject* animation, bool shown)
{
    // A null animation is ignored, and an animation already in the wanted state is left alone.
    if (animation != nullptr && animation->isVisible() != shown) {
        animation->setVisible(shown);
    }
}
