// The motor joints of button-driven linkers, turned by actions 9 and 10.
#include "services/VqPInputController.h"

#include "catalogue/gameobjects/VqModelLinker.h"
#include "objects/base/VqPObject.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_revolute_joint.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// A speed that is not finite counts as 0: Box2D would spread it into every position.
float finiteSpeed(const VqModelLinker* linker)
{
    const float speed = linker != nullptr ? linker->speed() : 0.0f;
    return std::isfinite(speed) ? speed : 0.0f;
}

} // namespace

void VqPInputController::addMotorJoint(b2Joint* joint, std::shared_ptr<VqModelLinker> linker)
{
    m_motorJoints.push_back(MotorJoint{joint, std::move(linker)});
}

void VqPInputController::clearMotorJoints()
{
    m_motorJoints.clear();
}

void VqPInputController::removeMotorJointsOf(std::vector<VqPObject*> objects)
{
    std::set<const b2Joint*> doomed;
    for (const VqPObject* object : objects) {
        if (object == nullptr || object->body() == nullptr) {
            continue;
        }
        for (const b2JointEdge* edge = object->body()->GetJointList(); edge != nullptr; edge = edge->next) {
            doomed.insert(edge->joint);
        }
    }
    std::erase_if(m_motorJoints, [&doomed](const MotorJoint& motor) { return doomed.contains(motor.joint); });
}

// Both directions held cancel; each joint turns at its own linker's speed.
void VqPInputController::driveMotors()
{
    for (const MotorJoint& motor : m_motorJoints) {
        if (motor.joint == nullptr || motor.joint->GetType() != e_revoluteJoint) {
            continue;
        }
        const float speed = finiteSpeed(motor.linker.get());
        float sum = 0.0f;
        for (int held : m_heldActions) {
            if (held == kVqActionMotorCounterClockwise) {
                sum += speed;
            } else if (held == kVqActionMotorClockwise) {
                sum -= speed;
            }
        }
        static_cast<b2RevoluteJoint*>(motor.joint)->SetMotorSpeed(sum);
    }
}
