// The game field's linkers: once a section (or a teleported structure) exists, each
// linker model joins its two objects, either by fixing B onto A (labels, linearly moving
// objects and spawners follow A as its children) or by a revolute joint whose motor runs
// at minus "Speed" or is driven by game actions 9 and 10 through the input controller.
#include "screens/VqPScreenScene.h"

#include "catalogue/media/VqPhysicsScale.h"
#include "objects/base/VqPObject.h"

#include "screens/VqPGameFieldCamera.h"
#include "services/VqLog.h"

#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/gameobjects/VqModelLinker.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "objects/base/VqPObjectAsset.h"

#include "base/CCArray.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <cmath>

namespace {


// The last scene object of `created` tagged with the model's id; menus (tag 100) and
// other nodes never match.
VqPObject* findCreated(CCArray* created, const std::shared_ptr<VqModelObject>& model)
{
    VqPObject* found = nullptr;
    for (CCObject* item : *created) {
        auto* object = dynamic_cast<VqPObject*>(item);
        if (object != nullptr && object->getTag() == static_cast<int>(model->id())) {
            found = object;
        }
    }
    return found;
}

bool isLinearMover(const VqPObject& object)
{
    const auto* asset = dynamic_cast<const VqPObjectAsset*>(&object);
    return asset != nullptr && asset->isLinearMovement();
}

// A linker value that reaches Box2D: a NaN torque turns every position into NaN.
float finiteLinkerValue(float value, const char* name)
{
    if (std::isfinite(value)) {
        return value;
    }
    VqLog("[VqPScreenScene] linker \"%s\" is not a finite number; using 0", name);
    return 0.0f;
}

} // namespace

void VqPScreenScene::applySectionLinkers(const VqModelLevelSection& section, CCArray* created)
{
    for (const auto& linker : section.childrenOfType<VqModelLinker>()) {
        const auto modelA = linker->objectA();
        const auto modelB = linker->objectB();
        if (!modelA || !modelB) {
            continue;
        }
        VqPObject* a = findCreated(created, modelA);
        VqPObject* b = findCreated(created, modelB);
        if (a != nullptr && b != nullptr) {
            joinLinkedObjects(linker, a, b);
        } else if (a == nullptr && b != nullptr && modelKindCast<VqModelObjectAssetPowerup>(modelA)) {
            removeOrphanOfPowerup(b);
        }
    }
}

void VqPScreenScene::joinLinkedObjects(const std::shared_ptr<VqModelLinker>& linker, VqPObject* a, VqPObject* b)
{
    if (a == b) {
        VqLog("[VqPScreenScene] linker \"%s\" joins an object to itself; skipped", linker->name().c_str());
        return;
    }
    const bool fixes = b->typeFlags() == kVqTypeTextLabel || isLinearMover(*b) || b->isSpawner();
    if (!fixes) {
        createMotorJoint(linker, a, b);
        return;
    }
    if (a->isDescendantOf(b)) {
        VqLog("[VqPScreenScene] linker \"%s\" would make an object its own ancestor; skipped", linker->name().c_str());
        return;
    }
    fixOnto(a, b);
}

void VqPScreenScene::fixOnto(VqPObject* a, VqPObject* b)
{
    // B keeps its place on screen as A's child: its transform relative to A.
    const CCAffineTransform relative = CCAffineTransformConcat(b->nodeToWorldTransform(), a->worldToNodeTransform());
    b->retain();
    b->removeFromParentAndCleanup(false);
    b->setPosition(CCPoint(0.0f, 0.0f));
    b->setRotation(0.0f);
    b->setScale(1.0f);
    a->addChild(b);
    b->release();
    b->setAdditionalTransform(relative);
    if (b->typeFlags() != kVqTypeTextLabel) {
        if (auto* asset = dynamic_cast<VqPObjectAsset*>(b)) {
            asset->setFollowsNode(true);
        }
    }
}

void VqPScreenScene::createMotorJoint(const std::shared_ptr<VqModelLinker>& linker, VqPObject* a, VqPObject* b)
{
    for (VqPObject* end : {a, b}) {
        auto* asset = dynamic_cast<VqPObjectAsset*>(end);
        if (end->body() == nullptr && asset != nullptr) {
            asset->createPhysicsBody(m_physicsWorld, false);
        }
    }
    if (a->body() == nullptr || b->body() == nullptr || a->body() == b->body()) {
        return;
    }
    const CCPoint& anchor = b->getPosition();
    b2RevoluteJointDef definition;
    definition.Initialize(a->body(), b->body(), b2Vec2(anchor.x * kMetresPerPoint, anchor.y * kMetresPerPoint));
    auto* joint = static_cast<b2RevoluteJoint*>(m_physicsWorld->CreateJoint(&definition));
    joint->SetMaxMotorTorque(finiteLinkerValue(linker->torque(), "Torque"));
    if (linker->buttonActivated()) {
        joint->EnableMotor(true);
        VqPInputController::sharedController()->addMotorJoint(joint, linker);
    } else {
        const float speed = finiteLinkerValue(linker->speed(), "Speed");
        joint->EnableMotor(speed != 0.0f);
        joint->SetMotorSpeed(-speed);
    }
    VqLog("Created motor at: %f %f", static_cast<double>(anchor.x), static_cast<double>(anchor.y));
}

void VqPScreenScene::removeOrphanOfPowerup(VqPObject* b)
{
    // Its joints go with its body: the motor list must not keep them.
    if (VqPInputController* shared = VqPInputController::existingController()) {
        shared->removeMotorJointsOf({b});
    }
    m_inputController->removeMotorJointsOf({b});
    b->removeFromParentAndCleanup(true);
}
