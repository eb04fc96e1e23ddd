#include "objects/base/VqPObject.h"

#include "objects/base/VqPAnimationObject.h"
#include "screens/VqPGameFieldCamera.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqVisibleOrigin.h"
#include "objects/components/VqComponent.h"
#include "objects/components/VqComponentHealth.h"
#include "objects/components/VqComponentMove.h"

#include "director/CCDirector.h"
#include "model/VqModel.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <vector>

namespace {

constexpr float kBoundingSide = 100.0f;

bool isChainLink(const CCNode* node)
{
    return dynamic_cast<const VqPObject*>(node) != nullptr || dynamic_cast<const VqPAnimationObject*>(node) != nullptr;
}

} // namespace

VqPObject::VqPObject(std::shared_ptr<VqModel> model)
    : m_model(std::move(model))
{
}

VqPObject::~VqPObject()
{
    for (VqComponent* component : m_components) {
        component->release();
    }
    m_components.clear();
    m_model.reset();
}

void VqPObject::postUpdateComponents()
{
    for (VqComponent* component : m_components) {
        component->postUpdate();
    }
}

void VqPObject::reset() {}

void VqPObject::setState(int state)
{
    m_state = state;
    for (VqComponent* component : m_components) {
        component->stateChanged();
    }
}

CCRect VqPObject::boundingRect()
{
    CCPoint position = getPosition();
    // Objects held by another node (a group, an animation) stand in that node's space.
    const CCNode* parent = getParent();
    if (parent != nullptr && parent != m_worldLayer) {
        position = position + parent->getPosition();
    }
    return CCRect(position.x - kBoundingSide / 2, position.y - kBoundingSide / 2, kBoundingSide, kBoundingSide);
}

void VqPObject::wakeUp()
{
    m_awake = true;
}

b2AABB VqPObject::physicsBounds()
{
    b2AABB bounds;
    bounds.lowerBound.SetZero();
    bounds.upperBound.SetZero();
    // A disabled body (say, one built while its section is still hidden) has no proxy,
    // and Box2D asserts on reading one that is missing.
    if (m_body == nullptr || !m_body->IsEnabled() || m_body->GetFixtureList() == nullptr) {
        return bounds;
    }
    return m_body->GetFixtureList()->GetAABB(0);
}

void VqPObject::setSpawner(bool spawner)
{
    m_spawner = spawner;
}

void VqPObject::setWorldLayer(CCNode* worldLayer)
{
    m_worldLayer = worldLayer;
}

void VqPObject::setTypeFlags(int typeFlags)
{
    m_typeFlags = typeFlags;
}

void VqPObject::setOpacityFactor(float factor)
{
    m_opacityFactor = factor;
}

bool VqPObject::isInVisibleArea()
{
    // A frame carries its section's tag: an object whose last tagged child shows counts
    // as inside, wherever its own box lies.
    bool taggedChildVisible = false;
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        const auto* child = static_cast<CCNode*>(getChildren()->objectAtIndex(i));
        if (child->getTag() > 0) {
            taggedChildVisible = child->isVisible();
        }
    }
    if (taggedChildVisible || m_worldLayer == nullptr) {
        return true;
    }
    const VqPGameplaySettings& settings = VqPGameplaySettings::shared();
    const float back = settings.backDeletionThreshold();
    const float sides = settings.sidesDeletionThreshold();
    const CCPoint origin = visibleOrigin();
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const CCPoint& world = m_worldLayer->getPosition();
    const CCRect visible(-world.x - back - origin.x, -world.y - sides - origin.y, window.width + 2 * back,
                         window.height + 2 * sides);
    return visible.intersectsRect(boundingRect());
}

bool VqPObject::castsShadow()
{
    return false;
}

void VqPObject::setMovementEnabled(bool enabled)
{
    m_movementEnabled = enabled;
}

void VqPObject::update(float dt)
{
    applyPendingState();
    for (VqComponent* component : m_components) {
        component->update(dt);
    }
    updateChildren(dt);
    setVisible(isInVisibleArea());
}

void VqPObject::applyPendingState()
{
    if (m_pendingState == kVqNoPendingState) {
        return;
    }
    // Cleared first, so a setState that sets a new pending state keeps it for next time.
    const int state = m_pendingState;
    m_pendingState = kVqNoPendingState;
    setState(state);
}

void VqPObject::updateChildren(float dt)
{
    // Finished children are removed only after the walk, so the walk never loses its
    // place. Each is held while it waits: an update further on may drop it first.
    std::vector<VqPObject*> finished;
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        auto* child = static_cast<CCNode*>(getChildren()->objectAtIndex(i));
        child->retain();
        child->update(dt);
        auto* object = dynamic_cast<VqPObject*>(child);
        if (object != nullptr && object->state() == kVqStateFinished) {
            finished.push_back(object);
        } else {
            child->release();
        }
    }
    for (VqPObject* object : finished) {
        removeChild(object);
        object->release();
    }
}

void VqPObject::addComponent(VqComponent* component)
{
    component->setOwner(this);
    m_components.push_back(component);
}

VqComponentHealth* VqPObject::healthComponent() const
{
    for (VqComponent* component : m_components) {
        if (auto* health = dynamic_cast<VqComponentHealth*>(component)) {
            return health;
        }
    }
    return nullptr;
}

void VqPObject::copyComponentStates(const VqPObject& other)
{
    // Read before any is changed: a move component's start may touch its siblings.
    std::vector<bool> flags;
    for (const VqComponent* component : other.m_components) {
        flags.push_back(component->isActive());
    }
    std::size_t index = 0;
    for (VqComponent* component : m_components) {
        if (index == flags.size()) {
            return;
        }
        const bool active = flags[index++];
        if (auto* move = dynamic_cast<VqComponentMove*>(component)) {
            move->activate(active, true);
        } else {
            component->setActive(active);
        }
    }
}

int VqPObject::fieldZOrder() const
{
    const CCNode* reached = this;
    for (const CCNode* parent = getParent(); parent != nullptr; parent = parent->getParent()) {
        if (dynamic_cast<const VqPGameFieldCamera*>(parent) != nullptr) {
            return reached->getZOrder();
        }
        if (!isChainLink(parent)) {
            return 0;
        }
        reached = parent;
    }
    return 0;
}
