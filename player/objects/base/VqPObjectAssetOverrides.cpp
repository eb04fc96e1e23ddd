// Override animations: looks (and collision shapes) shown in place of the object's own
// by priority, and nodes adopted to be shown with the object; together they are the
// object's visual nodes. Each recorded node is retained while recorded, so a node taken
// away elsewhere is never read freed.
#include "objects/base/VqPObjectAsset.h"

#include "catalogue/media/VqModelPolygon.h"
#include "objects/base/VqPAnimationObject.h"

#include <algorithm>
#include <iterator>

namespace {

// The lowest priority the search for the next override starts at.
constexpr int kFirstSearchedPriority = 1;

// Moves `node` under `holder`, keeping it alive while it has no parent.
void reparent(CCNode* node, CCNode* holder)
{
    node->retain();
    node->removeFromParentAndCleanup(false);
    holder->addChild(node);
    node->release();
}

} // namespace

VqPAnimationObject* VqPObjectAsset::currentAnimation() const
{
    return m_currentAnimation != m_overrideAnimations.end() ? m_currentAnimation->second.animation : nullptr;
}

std::shared_ptr<VqModelPolygon> VqPObjectAsset::currentShape() const
{
    return m_currentAnimation != m_overrideAnimations.end() ? m_currentAnimation->second.shape : nullptr;
}

void VqPObjectAsset::setAnimation(int priority, VqPAnimationObject* animation, std::shared_ptr<VqModelPolygon> shape)
{
    if (animation == nullptr && shape == nullptr) {
        return;
    }
    if (animation != nullptr) {
        animation->retain();
        reparent(animation, this);
        m_visualNodes.insert(animation);
    }
    const auto shapeBefore = shapeInUse();
    const auto entry = m_overrideAnimations.emplace(priority, OverrideAnimation{animation, std::move(shape)});
    if (m_currentAnimation == m_overrideAnimations.end()) {
        showOverride(entry);
    } else if (m_currentAnimation->first < priority) {
        hideOverride(entry->second);
    } else {
        hideOverride(m_currentAnimation->second);
        showOverride(entry);
    }
    replaceFixtureIfShapeChanged(shapeBefore);
    setVisible(isVisible());
}

void VqPObjectAsset::removeAnimation(int priority, VqPAnimationObject* animation,
                                     std::shared_ptr<VqModelPolygon> shape)
{
    auto [first, last] = m_overrideAnimations.equal_range(priority);
    auto found = std::find_if(first, last, [&](const OverrideMap::value_type& entry) {
        return entry.second.animation == animation && entry.second.shape == shape;
    });
    if (found == last) {
        return;
    }
    if (animation != nullptr) {
        if (animation->getParent() == this) {
            removeChild(animation, true);
        }
        if (m_adoptedNodes.count(animation) == 0) {
            m_visualNodes.erase(animation);
        }
        animation->release();
    }
    const bool wasCurrent = found == m_currentAnimation;
    const auto shapeBefore = shapeInUse();
    m_overrideAnimations.erase(found);
    if (!wasCurrent) {
        return;
    }
    m_currentAnimation = m_overrideAnimations.end();
    if (!m_overrideAnimations.empty()) {
        showOverride(nextOverrideAfterRemoval());
    }
    replaceFixtureIfShapeChanged(shapeBefore);
    setVisible(isVisible());
}

// A new fixture ends and begins again every contact of the body, so landing and damage
// would be handled twice: only a change of shape rebuilds it.
void VqPObjectAsset::replaceFixtureIfShapeChanged(const std::shared_ptr<VqModelPolygon>& shapeBefore)
{
    const auto shape = shapeInUse();
    if (shape != shapeBefore) {
        replaceFirstFixture(shape);
    }
}

void VqPObjectAsset::showOverride(OverrideMap::iterator entry)
{
    m_currentAnimation = entry;
    VqPAnimationObject* animation = entry->second.animation;
    // An override without an animation (a move component without one) shows nothing
    // but still brings its shape.
    if (animation != nullptr && entry->first != kUnrestartedPriority) {
        animation->restartAnimations();
    }
}

void VqPObjectAsset::hideOverride(const OverrideAnimation& entry)
{
    if (entry.animation != nullptr) {
        entry.animation->setVisible(false);
    }
}

VqPObjectAsset::OverrideMap::iterator VqPObjectAsset::nextOverrideAfterRemoval()
{
    // The lowest priority from 1 up; with only lower ones left, the lowest of those.
    auto from = m_overrideAnimations.lower_bound(kFirstSearchedPriority);
    if (from == m_overrideAnimations.end()) {
        from = m_overrideAnimations.begin();
    }
    return std::prev(m_overrideAnimations.upper_bound(from->first));
}

void VqPObjectAsset::adoptNode(VqPAnimationObject* node)
{
    if (node == nullptr || m_adoptedNodes.count(node) != 0) {
        return;
    }
    node->retain();
    reparent(node, this);
    node->restartAnimations();
    node->setVisible(true);
    m_adoptedNodes.insert(node);
    m_visualNodes.insert(node);
}

void VqPObjectAsset::releaseNode(VqPAnimationObject* node)
{
    if (m_adoptedNodes.erase(node) == 0) {
        return;
    }
    m_visualNodes.erase(node);
    if (node->getParent() == this) {
        removeChild(node, true);
    }
    node->release();
}
