/*
 * Builds a scene object from an asset placement. The constructor places the node from the model's
 * idle values at time 0, then makes the looping idle sound and one component per component model
 * among the asset's children. setState stops the sound outside idle, passes dying to child scene
 * objects and, on finished, tells removal observers and forgets them. The destructor goes through
 * finished first, then destroys the body it built and releases the sound, the adopted nodes and
 * the override animations.
 */
#include "objects/base/VqPObjectAsset.h"

#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/components/VqModelComponent.h"
#include "catalogue/objects/VqModelObject.h"
#include "model/VqModel.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/base/VqPhysicsUserData.h"
#include "objects/components/VqComponent.h"
#include "screens/VqGameplayValueRanges.h"
#include "services/VqSound.h"

#include "base/CCArray.h"

#include <box2d/b2_world.h>

#include <cmath>

namespace {

// Idle state at time 0: the model's own values.
constexpr float kPlacementTime = 0.0f;

// True only when both coordinates are finite; placeFrom keeps the node's own scale otherwise.
bool isFinite(const CCPoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

} // namespace

VqPObjectAsset::VqPObjectAsset(std::shared_ptr<VqModel> model) : VqPObject(std::move(model))
{
    // Only a model that casts to an object placement is placed; any other leaves the node at its
    // default position, rotation and scale.
    if (const auto placement = castToModelObject(this->model())) {
        placeFrom(*placement);
    }
    createLoopSound();
    createComponents();
}

VqPObjectAsset::~VqPObjectAsset()
{
    // Going through finished here tells the removal observers and stops the looping sound before
    // the members below are torn down.
    VqPObjectAsset::setState(kVqStateFinished);
    destroyOwnBody();
    if (m_loopSound) {
        m_loopSound->stop();
        m_loopSound.reset();
    }
    m_observers.clear();
    for (VqPAnimationObject* node : m_adoptedNodes) {
        node->release();
    }
    m_adoptedNodes.clear();
    // Each override entry holds one reference to its animation; an entry with a null animation
    // holds none.
    for (const auto& [priority, entry] : m_overrideAnimations) {
        if (entry.animation != nullptr) {
            entry.animation->release();
        }
    }
    m_overrideAnimations.clear();
    // Reset so the iterator never points into the cleared map.
    m_currentAnimation = m_overrideAnimations.end();
}

void VqPObjectAsset::destroyOwnBody()
{
    // Partners are not told of an object already half gone.
    if (b2Body* body = this->body(); body != nullptr && m_ownsBody) {
        clearPhysicsOwner(body);
    }
    destroyBodyWhileWhole();
}

void VqPObjectAsset::destroyBodyWhileWhole()
{
    // Only a body built here: a body handed over with setBody belongs to whoever made it.
    if (b2Body* body = this->body(); body != nullptr && m_ownsBody) {
        body->GetWorld()->DestroyBody(body);
        // Forgotten only after destruction, so a second call finds no body and does nothing.
        forgetBody();
    }
}

CCPoint VqPObjectAsset::placedPosition(const VqModelObject& placement, const CCPoint& fallback)
{
    return vqCheckedValue(placement.position(kPlacementTime, kVqStateIdle), fallback, kVqAnyNumber,
                          {"Position", placement.name()});
}

void VqPObjectAsset::placeFrom(const VqModelObject& placement)
{
    const float rotation = placement.rotation(kPlacementTime, kVqStateIdle);
    const CCPoint scale = placement.scale(kPlacementTime, kVqStateIdle);
    // The current position is the fallback, so an unusable model position leaves the node where it
    // stands.
    setPosition(placedPosition(placement, getPosition()));
    if (std::isfinite(rotation)) {
        setRotation(rotation);
    }
    if (isFinite(scale)) {
        setScaleX(scale.x);
        setScaleY(scale.y);
    }
}

void VqPObjectAsset::createLoopSound()
{
    const auto placed = modelKindCast<VqModelObjectAsset>(model());
    // A sound exists only for an asset placement whose idle sound is set.
    if (auto sound = placed != nullptr ? placed->idleSound() : nullptr) {
        m_loopSound = std::make_unique<VqSound>(std::move(sound), this);
    }
}

void VqPObjectAsset::createComponents()
{
    const auto placed = modelKindCast<VqModelObjectAsset>(model());
    const auto asset = placed != nullptr ? placed->asset() : nullptr;
    if (asset == nullptr) {
        return;
    }
    for (const auto& child : asset->children()) {
        if (auto component = modelKindCast<VqModelComponent>(child)) {
            // Children that are not component models are skipped, as is any create that returns
            // null; components keep the children's order, which setState and copyComponentStates
            // walk.
            if (VqComponent* made = VqComponent::create(component)) {
                addComponent(made);
            }
        }
    }
}

void VqPObjectAsset::setState(int state)
{
    VqPObject::setState(state);
    if (state != kVqStateIdle && m_loopSound) {
        m_loopSound->stop();
    }
    if (state == kVqStateDying) {
        CCArray* children = getChildren();
        // getChildren may be null for a node that has none, so the check comes before each count.
        for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
            if (auto* object = dynamic_cast<VqPObject*>(children->objectAtIndex(i))) {
                object->setState(kVqStateDying);
            }
        }
    }
    if (state == kVqStateFinished) {
        notifyObservers(kVqAssetRemoved, nullptr);
        // Cleared right after the notice, so no later event reaches a removed object's observers.
        m_observers.clear();
    }
}

void VqPObjectAsset::setVisible(bool visible)
{
    VqPObject::setVisible(visible);
    // An override without an animation has nothing to show.
    if (VqPAnimationObject* shown = currentAnimation(); shown != nullptr && shown->isVisible() != visible) {
        shown->setVisible(visible);
    }
}

void VqPObjectAsset::setSpawning(bool spawning)
{
    m_spawning = spawning;
    // With resetsCountdown, turning spawning on or off both zero the countdown.
    if (m_resetsCountdown) {
        m_spawnCountdown = 0.0f;
    }
}

void VqPObjectAsset::spawnCopy() {}

float VqPObjectAsset::wakeUpDistance()
{
    // Defaults: wake 1000 points ahead; the sleep distance below is 0.
    return 1000.0f;
}

float VqPObjectAsset::sleepDistance()
{
    return 0.0f;
}

void VqPObjectAsset::updateLocalBounds() {}

bool VqPObjectAsset::isSolid()
{
    return true;
}
