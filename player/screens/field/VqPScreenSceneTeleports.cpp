// The game field's teleport queue: an object that touches a teleport is queued during
// the physics step and recreated at the exit after it, with its body's damping and
// velocity, its components' states and the objects that linkers join to it.
#include "screens/VqPScreenScene.h"

#include "objects/base/VqPObjectAsset.h"

#include "screens/VqPGameFieldCamera.h"
#include "screens/field/VqFieldPlacement.h"

#include "catalogue/gameobjects/VqModelLinker.h"
#include "catalogue/gameobjects/VqModelObjectLabel.h"
#include "model/VqModelController.h"
#include "objects/widgets/VqPObjectText.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

b2Vec2 finiteVelocity(const CCPoint& velocity)
{
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) {
        return b2Vec2(0.0f, 0.0f);
    }
    return b2Vec2(velocity.x, velocity.y);
}

// The body keeps the motion it had when it entered the teleport.
void takeOverMotion(b2Body& body, const TeleportRequest& request)
{
    if (std::isfinite(request.linearDamping)) {
        body.SetLinearDamping(request.linearDamping);
    }
    if (body.GetType() != b2_staticBody) {
        body.SetLinearVelocity(finiteVelocity(request.linearVelocity));
    }
}

} // namespace

void VqPScreenScene::queueTeleport(VqPObject* object, VqPObject* exitTeleport, bool finishesObject)
{
    if (object == nullptr || exitTeleport == nullptr) {
        return;
    }
    // Both are held: either may leave the field before the next frame.
    object->retain();
    exitTeleport->retain();
    TeleportRequest request;
    request.object = object;
    request.target = exitTeleport;
    request.finishesObject = finishesObject;
    if (const b2Body* body = object->body()) {
        request.linearDamping = body->GetLinearDamping();
        request.linearVelocity = CCPoint(body->GetLinearVelocity().x, body->GetLinearVelocity().y);
    }
    m_teleportQueue.push_back(request);
}

void VqPScreenScene::processTeleportQueue()
{
    // Taken out first: what a teleport makes may queue the next one.
    std::vector<TeleportRequest> queue;
    queue.swap(m_teleportQueue);
    std::vector<const TeleportRequest*> carriedOut;
    for (const TeleportRequest& request : queue) {
        if (carryOutTeleport(request)) {
            carriedOut.push_back(&request);
        }
    }
    const auto anyCarriedOut = [&carriedOut](VqPObject* TeleportRequest::*end, const VqPObject* object) {
        return std::any_of(carriedOut.begin(), carriedOut.end(),
                           [&](const TeleportRequest* done) { return done->*end == object; });
    };
    for (const TeleportRequest& request : queue) {
        // The teleport disabled each exit until the arrival leaves it; an exit that got no
        // copy would wait for an arrival that never comes.
        if (!anyCarriedOut(&TeleportRequest::target, request.target)) {
            request.target->setMovementEnabled(true);
        }
        // Only once a copy stands at an exit: an object whose copy could not be made
        // stays where it is, still in play.
        if (request.finishesObject && !request.object->isGone() &&
            anyCarriedOut(&TeleportRequest::object, request.object)) {
            request.object->setState(kVqStateFinished);
        }
    }
    for (const TeleportRequest& request : queue) {
        request.object->release();
        request.target->release();
    }
}

bool VqPScreenScene::carryOutTeleport(const TeleportRequest& request)
{
    // An exit that left the field (say, behind the back line) takes nobody.
    if (m_worldLayer == nullptr || !request.target->isDescendantOf(m_worldLayer)) {
        return false;
    }
    const auto model = castToModelObject(request.object->model());
    VqPObject* made = model ? createObjectAt(model, request.target) : nullptr;
    if (made == nullptr) {
        return false;
    }
    if (b2Body* body = made->body()) {
        takeOverMotion(*body, request);
    }
    made->setTag(request.object->getTag());
    made->copyComponentStates(*request.object);
    rebuildLinkedObjects(request.object, made);
    return true;
}

void VqPScreenScene::rebuildLinkedObjects(VqPObject* old, VqPObject* made)
{
    const auto oldModel = VqModelController::sharedInstance()->getModel(static_cast<unsigned>(old->getTag()));
    const auto oldObjectModel = castToModelObject(oldModel);
    if (!oldObjectModel) {
        return;
    }
    // The joined structure keeps its layout around the new place, measured from where the
    // old object was placed (a "Position" that is no number placed it at the origin).
    const CCPoint offset = made->getPosition() - VqPObjectAsset::placedPosition(*oldObjectModel, CCPoint());
    std::map<const VqModel*, VqPObject*> ends{{oldModel.get(), made}};
    std::vector<VqPObject*> rebuilt;
    const auto endOf = [&](const std::shared_ptr<VqModelObject>& model) -> VqPObject* {
        const auto found = ends.find(model.get());
        if (found != ends.end()) {
            return found->second;
        }
        VqPObject* object = nullptr;
        if (auto label = modelKindCast<VqModelObjectLabel>(model)) {
            object = createLabelObject(label, offset);
        } else {
            object = createObject(model, 0, offset, false);
        }
        if (object != nullptr) {
            object->setMovementEnabled(false);
            rebuilt.push_back(object);
        }
        ends[model.get()] = object;
        return object;
    };
    for (const auto& referring : collectReferencingModels(oldModel, false)) {
        const auto linker = modelCast<VqModelLinker>(referring);
        if (!linker || !linker->objectA() || !linker->objectB()) {
            continue;
        }
        VqPObject* a = endOf(linker->objectA());
        VqPObject* b = endOf(linker->objectB());
        if (a != nullptr && b != nullptr) {
            joinLinkedObjects(linker, a, b);
        }
    }
    for (VqPObject* object : rebuilt) {
        object->setMovementEnabled(true);
    }
}
