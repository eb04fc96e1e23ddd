/*
 * Checks a game field against frame invariants. It first gathers the world layer and every node
 * under it into a set. It then checks node count and finiteness, then Box2D bodies, then joints,
 * and returns the first fault found as a sentence. The physics checks run only when the node
 * checks pass and the field has a physics world. Ownership is decided by looking a body's owner
 * pointer up in the node set.
 */
#include "FieldInvariants.h"

#include "objects/base/VqPObject.h"
#include "objects/base/VqPhysicsUserData.h"
#include "screens/VqPScreenScene.h"

#include "base/CCArray.h"
#include "nodes/CCNode.h"

#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <string>
#include <unordered_set>

namespace {

// Far above what the demo's sections hold at once: a count past these only grows.
constexpr std::size_t kMaxWorldNodes = 4000;
// Limits on the physics world's own counts, read from `GetBodyCount` and `GetJointCount`.
constexpr int kMaxBodies = 2000;
constexpr int kMaxJoints = 500;

using NodeSet = std::unordered_set<const CCNode*>;

void collectNodes(const CCNode* node, NodeSet& nodes)
{
    // The node itself goes into the set, so the layer counts toward the bound and may also own
    // bodies.
    nodes.insert(node);
    for (CCObject* child : *node->getChildren()) {
        collectNodes(static_cast<const CCNode*>(child), nodes);
    }
}

bool finite(float a, float b, float c = 0.0f)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

std::string nodeFault(const NodeSet& nodes)
{
    // The size includes the layer itself, so a layer with 4000 descendants gives 4001 and fails.
    if (nodes.size() > kMaxWorldNodes) {
        return "the world layer holds " + std::to_string(nodes.size()) + " nodes";
    }
    for (const CCNode* node : nodes) {
        // Any NaN or infinite x, y or rotation fails.
        if (!finite(node->getPosition().x, node->getPosition().y, node->getRotation())) {
            return "a world node stands at a position or angle that is not finite";
        }
    }
    return {};
}

// Whether `body` belongs to no object or to one under the world layer.
bool ownedByLiveObject(b2Body* body, const NodeSet& nodes)
{
    const VqPObject* owner = physicsOwner(body);
    // A body whose owner has been freed, or has left the world layer, is absent from the set and
    // fails.
    return owner == nullptr || nodes.count(owner) != 0;
}

std::string bodyFault(b2World& world, const NodeSet& nodes)
{
    if (world.GetBodyCount() > kMaxBodies) {
        return "the world holds " + std::to_string(world.GetBodyCount()) + " bodies";
    }
    // Stops at the first faulty body; the count check comes before any body is walked.
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (!ownedByLiveObject(body, nodes)) {
            return "a body's user data is no object under the world layer";
        }
        if (!finite(body->GetPosition().x, body->GetPosition().y, body->GetAngle())) {
            return "a body's position or angle is not finite";
        }
    }
    return {};
}

std::string jointFault(b2World& world, const NodeSet& nodes)
{
    if (world.GetJointCount() > kMaxJoints) {
        return "the world holds " + std::to_string(world.GetJointCount()) + " joints";
    }
    for (b2Joint* joint = world.GetJointList(); joint != nullptr; joint = joint->GetNext()) {
        // A joint fails if either of its two bodies does.
        if (!ownedByLiveObject(joint->GetBodyA(), nodes) || !ownedByLiveObject(joint->GetBodyB(), nodes)) {
            return "a joint holds a body of no live object";
        }
    }
    return {};
}

} // namespace

std::string fieldInvariantFault(const VqPScreenScene& field)
{
    NodeSet nodes;
    // With no world layer the set stays empty, so any body that has an owner will fail.
    if (const CCNode* layer = field.worldLayer()) {
        collectNodes(layer, nodes);
    }
    std::string fault = nodeFault(nodes);
    if (b2World* world = field.physicsWorld(); fault.empty() && world != nullptr) {
        fault = bodyFault(*world, nodes);
        if (fault.empty()) {
            fault = jointFault(*world, nodes);
        }
    }
    return fault;
}
