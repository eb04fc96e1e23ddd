/*
 * Moves eligible objects along points given relative to the path's own position. On each update
 * while movement is enabled, objects in the holding layer within the search radius are attached:
 * gravity zeroed, own movement off, retained and watched for removal. Each follower's body
 * velocity is then blended toward its current target. On arrival the follower aims at the next
 * point, and at the last one the play mode releases it, loops it or turns it round. A removal
 * event drops the entry and autoreleases the object.
 */
#include "objects/field/VqPObjectAssetPath.h"

#include "base/CCArray.h"
#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/fieldobjects/VqModelObjectPath.h"
#include "catalogue/media/VqPhysicsScale.h"
#include "objects/base/VqBodyPlacement.h"
#include "screens/VqGameplayValueRanges.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr float kMinimumSteeringLength = 1.1920929e-7f;
// Followers count as arrived within 20 points of their target, and as lost beyond 1.1 times the
// search radius.
constexpr float kArrivalDistance = 20.0f;
constexpr float kLostFactor = 1.1f;
constexpr float kTurnRate = 10.0f;
constexpr float kOriginHalfSize = 20.0f;
constexpr float kPointMarkerSize = 10.0f;
constexpr float kPointMarkerOffset = 5.0f;
// The model's own defaults, for a value that is no number.
constexpr float kDefaultSpeed = 50.0f;
constexpr float kDefaultAttraction = 50.0f;

int playModeFor(const std::string& value)
{
    if (value == "kPlayModeLoop") {
        return VqPObjectAssetPath::kLoop;
    }
    return value == "kPlayModePingPong" ? VqPObjectAssetPath::kPingPong : VqPObjectAssetPath::kSingle;
}

int affectedAssetFor(const std::string& value)
{
    if (value == "kCharacter") {
        return VqPObjectAssetPath::kCharacters;
    }
    // The match is on the singular "kCharacter"; any value that is neither string selects every
    // object.
    return value == "kAssets" ? VqPObjectAssetPath::kAssets : VqPObjectAssetPath::kAll;
}

// The followers' bodies take the path's numbers: each is checked where it enters.
float usableSpeed(const VqModelObjectPath& path)
{
    return vqCheckedValue(path.speed(), kDefaultSpeed, kVqAnyNumber, {"Speed", path.name()});
}

float usableAttraction(const VqModelObjectPath& path)
{
    return vqCheckedValue(path.attractionForce(), kDefaultAttraction, kVqAttractionRange,
                          {"Attraction Force", path.name()});
}

// Relative to the path; one that is no number lies at the path's origin.
CCPoint usablePoint(const VqModelObjectPath& path, const CCPoint& point)
{
    return vqCheckedValue(point, CCPoint(), kVqAnyNumber, {"points", path.name()});
}

// The id of the asset the object was placed from; none for an object without one.
bool placedFromAsset(const VqPObjectAsset& object, int id)
{
    const auto placed = modelKindCast<VqModelObjectAsset>(object.model());
    const auto asset = placed != nullptr ? placed->asset() : nullptr;
    return asset != nullptr && static_cast<long long>(asset->id()) == id;
}

} // namespace

VqPObjectAssetPath::VqPObjectAssetPath(std::shared_ptr<VqModel> model) : VqPObjectAsset(std::move(model))
{
    setTypeFlags(kVqTypeLogic);
    const VqModelObjectPath& path = pathModel();
    m_playMode = playModeFor(path.playMode());
    m_affectedAsset = affectedAssetFor(path.affectedAsset());
    // A negative id lets any unit through when only assets are affected.
    m_objectAssetId = path.objectAssetId();
    // The creation queue enables it once the whole section stands.
    setMovementEnabled(false);
}

VqPObjectAssetPath::~VqPObjectAssetPath()
{
    releaseAll();
}

const VqModelObjectPath& VqPObjectAssetPath::pathModel() const
{
    return static_cast<const VqModelObjectPath&>(*model());
}

void VqPObjectAssetPath::update(float)
{
    // The step's time goes unused: steering only sets velocities, and the physics step moves the
    // bodies.
    if (!isMovementEnabled() || worldLayer() == nullptr) {
        return;
    }
    attachObjectsInRange(worldLayer()->getChildren());
    moveFollowers();
}

void VqPObjectAssetPath::cleanup()
{
    releaseAll();
    VqPObjectAsset::cleanup();
}

void VqPObjectAssetPath::setState(int state)
{
    VqPObjectAsset::setState(state);
    // A dying path releases its followers at once instead of leaving them without gravity or their
    // own movement.
    if (state == kVqStateDying) {
        cleanup();
    }
}

CCRect VqPObjectAssetPath::boundingRect()
{
    const CCPoint origin = getPosition();
    // Example: origin (0, 0) and one point (100, 0) give the 40 × 40 square united with a 10 × 10
    // marker at (105, 5). x then runs from -20 to 115 and y from -20 to 20.
    CCRect bounds(origin.x - kOriginHalfSize, origin.y - kOriginHalfSize, 2 * kOriginHalfSize, 2 * kOriginHalfSize);
    for (const CCPoint& point : pathModel().points()) {
        const CCPoint corner =
            origin + usablePoint(pathModel(), point) + CCPoint(kPointMarkerOffset, kPointMarkerOffset);
        bounds = bounds.united(CCRect(corner.x, corner.y, kPointMarkerSize, kPointMarkerSize));
    }
    return bounds;
}

bool VqPObjectAssetPath::isEligible(VqPObjectAsset* object) const
{
    if (object == this || object->isGone()) {
        return false;
    }
    switch (m_affectedAsset) {
    case kCharacters:
        return (object->typeFlags() & kVqTypeCharacter) != 0;
    case kAssets:
        return (object->typeFlags() & kVqTypeUnit) != 0 &&
               (m_objectAssetId < 0 || placedFromAsset(*object, m_objectAssetId));
    default:
        // kAll accepts any other object, so only attachObject's body test keeps out objects
        // without a body.
        return true;
    }
}

void VqPObjectAssetPath::attachObjectsInRange(CCArray* children)
{
    if (children == nullptr) {
        return;
    }
    const float radius = pathModel().searchRadius();
    for (unsigned i = 0; i < children->count(); ++i) {
        CCObject* child = children->objectAtIndex(i);
        if (child == nullptr) {
            // The walk ends at the first null child instead of skipping it.
            break;
        }
        auto* object = dynamic_cast<VqPObjectAsset*>(child);
        if (object != nullptr && isEligible(object) && radius >= object->getPosition().getDistance(getPosition())) {
            attachObject(object);
        }
    }
}

void VqPObjectAssetPath::attachObject(VqPObjectAsset* object)
{
    b2Body* body = object->body();
    // The on-path flag keeps an object from being attached twice or taken by a second path.
    if ((object->typeFlags() & kVqTypeOnPath) != 0 || body == nullptr) {
        return;
    }
    body->SetGravityScale(0.0f);
    object->addObserver(kVqAssetRemoved, this, static_cast<VqAssetEventHandler>(&VqPObjectAssetPath::onFollowerFinished));
    object->setTypeFlags(object->typeFlags() | kVqTypeOnPath);
    object->setMovementEnabled(false);
    // This retain is balanced by release in releaseFollower or by autorelease in
    // onFollowerFinished.
    object->retain();
    m_followers.push_back({object, 0, getPosition(), 1});
}

CCPoint VqPObjectAssetPath::pointAt(int index) const
{
    const auto& points = pathModel().points();
    // The unsigned cast turns a negative index into a huge one, so -1 and any index past the end
    // both give the path's own position.
    if (static_cast<std::size_t>(static_cast<unsigned>(index)) < points.size()) {
        return getPosition() + usablePoint(pathModel(), points[static_cast<std::size_t>(index)]);
    }
    return getPosition();
}

void VqPObjectAssetPath::moveFollowers()
{
    std::vector<VqPObjectAsset*> released;
    // Released after the walk: steering neither adds nor removes entries.
    for (VqPathFollower& follower : m_followers) {
        // Dying followers stay in the list but are not steered.
        if (follower.object->state() != kVqStateDying && steer(follower)) {
            released.push_back(follower.object);
        }
    }
    for (VqPObjectAsset* object : released) {
        releaseFollower(object);
    }
}

bool VqPObjectAssetPath::steer(VqPathFollower& follower)
{
    b2Body* body = follower.object->body();
    if (body == nullptr) {
        return false;
    }
    const VqModelObjectPath& path = pathModel();
    const b2Vec2 current = body->GetLinearVelocity();
    CCPoint toTarget = follower.target - follower.object->getPosition();
    // A vector too short to normalise keeps its length, so the steering it scales is almost
    // nothing.
    if (toTarget.getLength() >= kMinimumSteeringLength) {
        toTarget = toTarget.normalize();
    }
    const float attraction = usableAttraction(path) / 100.0f;
    const CCPoint steering = toTarget * (usableSpeed(path) * attraction);
    // Example: attraction 50 and speed 50 give a = 0.5. A current velocity of (10, 0) and a target
    // straight up then give (5, 0) + (0, 25) = (5, 25), in body units as given.
    body->SetLinearVelocity(b2Vec2(current.x * (1.0f - attraction) + steering.x,
                                   current.y * (1.0f - attraction) + steering.y));
    if (path.imageDirection()) {
        turnToTravel(follower, steering);
    }
    const float distance = follower.target.getDistance(follower.object->getPosition());
    // m_approaching belongs to the path, and arrive clears it for every follower at once.
    bool release = distance > kLostFactor * path.searchRadius() && m_approaching;
    if (distance < kArrivalDistance) {
        release = arrive(follower) || release;
    }
    return release;
}

void VqPObjectAssetPath::turnToTravel(const VqPathFollower& follower, const CCPoint& steering) const
{
    b2Body* body = follower.object->body();
    const float angle = body->GetAngle();
    CCPoint facing(std::cos(angle), std::sin(angle));
    // Walking backwards under the flip transition, the image is mirrored, so the measured facing
    // is reversed to match.
    if (follower.direction < 0 && pathModel().imageTransition() == "kFlip") {
        facing = -facing;
    }
    // Example: facing (1, 0) and steering (0, 1) give a quarter turn of about 1.57 radians, so the
    // body spins at about 15.7 radians per second.
    body->SetAngularVelocity(facing.getAngle(steering) * kTurnRate);
}

bool VqPObjectAssetPath::arrive(VqPathFollower& follower)
{
    m_approaching = false;
    const int count = static_cast<int>(pathModel().points().size());
    // Example with three points: arrivals with index 0, 1 and 2 aim at points 0, 1 and 2, and
    // arriving at point 2 with index 3 is the end. With no points, the origin is aimed at once
    // more before the end.
    const bool atEnd = follower.direction > 0 ? follower.pointIndex >= count && follower.pointIndex >= 1
                                              : follower.pointIndex < 0;
    if (!atEnd) {
        if (follower.direction > 0) {
            follower.target = pointAt(follower.pointIndex++);
        } else {
            // Backwards, the index drops first. After turning at index 3, the follower aims at
            // point 2 again, then at points 1 and 0, and index -1 aims at the origin and ends the
            // pass there.
            follower.target = pointAt(--follower.pointIndex);
        }
        return false;
    }
    b2Body* body = follower.object->body();
    switch (m_playMode) {
    case kSingle:
        if (!pathModel().keepVelocity()) {
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        }
        return true;
    case kLoop:
        follower.pointIndex = 0;
        follower.target = pointAt(0);
        // The body is put back at the path's origin in metres, keeping its angle, and heads for
        // point 0 again.
        vqPlaceBody(*body, b2Vec2(getPositionX() * kMetresPerPoint, getPositionY() * kMetresPerPoint), body->GetAngle());
        return false;
    case kPingPong:
        follower.direction = -follower.direction;
        if (pathModel().imageDirection() && pathModel().imageTransition() == "kFlip") {
            follower.object->setScaleX(-follower.object->getScaleX());
        }
        return false;
    default:
        return false;
    }
}

std::vector<VqPathFollower>::iterator VqPObjectAssetPath::findFollower(const VqPObjectAsset* object)
{
    return std::find_if(m_followers.begin(), m_followers.end(),
                        [object](const VqPathFollower& follower) { return follower.object == object; });
}

void VqPObjectAssetPath::releaseFollower(VqPObjectAsset* object)
{
    const auto entry = findFollower(object);
    if (entry == m_followers.end()) {
        return;
    }
    m_followers.erase(entry);
    // This undoes attachObject: the flag is cleared, own movement turned back on, gravity scale
    // set to 1, the observer removed and the retain balanced.
    object->setTypeFlags(object->typeFlags() & ~kVqTypeOnPath);
    object->setMovementEnabled(true);
    // A body the world already took back was forgotten by its owner.
    if (b2Body* body = object->body()) {
        body->SetGravityScale(1.0f);
    }
    object->removeObserver(this);
    object->release();
}

void VqPObjectAssetPath::releaseAll()
{
    while (!m_followers.empty()) {
        releaseFollower(m_followers.front().object);
    }
}

void VqPObjectAssetPath::onFollowerFinished(VqPObjectAsset* object, VqPObject*)
{
    const auto entry = findFollower(object);
    if (entry != m_followers.end()) {
        // Only the entry is dropped; the object's flag, movement and gravity are left as they are.
        m_followers.erase(entry);
        // Later: the object is still telling its observers.
        object->autorelease();
    }
}
