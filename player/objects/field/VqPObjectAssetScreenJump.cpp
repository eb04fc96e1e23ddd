/*
 * Turns a character's touch into a screen change. beginContact only queues the moving state, and
 * only for a character that is not gone. setState(moving) then jumps and queues idle, so each
 * arming leads to one jump. The jump passes the field the model's screen name, its pause setting
 * and the restart flags mapped from its "Function". With no current field or no screen-jump model,
 * it logs and does nothing.
 */
#include "objects/field/VqPObjectAssetScreenJump.h"

#include "catalogue/fieldobjects/VqModelObjectScreenJump.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPGameFieldServices.h"
#include "services/VqLog.h"

namespace {

constexpr int kKeepScoresFlags = kVqRestartFromStart;
constexpr int kCheckpointJumpFlags = 0;
constexpr int kFreshStartFlags = kVqRestartFromStart | kVqRestartDropScreenScore;
constexpr int kOpenScreenArgument = 1;

} // namespace

VqPObjectAssetScreenJump::VqPObjectAssetScreenJump(std::shared_ptr<VqModel> model)
    : VqPObjectAsset(std::move(model))
{
    setTypeFlags(kVqTypeLogic);
    setCollisionType(kCharacterCollision);
}

// Three outcomes. "kStartKeepScores" gives restart-from-start alone. "kStartCheckpointJump" gives
// 0. Every other value gives restart-from-start together with drop-screen-score.
int VqPObjectAssetScreenJump::restartFlagsFor(const std::string& function)
{
    if (function == "kStartKeepScores") {
        return kKeepScoresFlags;
    }
    return function == "kStartCheckpointJump" ? kCheckpointJumpFlags : kFreshStartFlags;
}

void VqPObjectAssetScreenJump::createPhysicsBody(b2World* world, bool onlyWhenNeeded)
{
    createTriggerBody(world, onlyWhenNeeded);
}

void VqPObjectAssetScreenJump::beginContact(VqPObject* other, b2Contact*, bool)
{
    const auto* character = dynamic_cast<VqPObjectAssetCharacter*>(other);
    if (character != nullptr && !character->isGone()) {
        setPendingState(kVqStateMoving);
    }
}

void VqPObjectAssetScreenJump::setState(int state)
{
    // The base runs for every state; only the moving state goes on to the jump.
    VqPObjectAsset::setState(state);
    if (state != kVqStateMoving) {
        return;
    }
    jump();
    // This is queued, not set, so idle arrives at a later update; the next contact can then arm
    // the trigger again.
    setPendingState(kVqStateIdle);
}

void VqPObjectAssetScreenJump::jump()
{
    const auto jumpModel = modelCast<VqModelObjectScreenJump>(model());
    // The controller may already have left the field earlier in this frame; the scene
    // swap waits for the next one, so the field still updates without being current.
    VqPGameFieldServices* field = VqPGameFieldServices::current();
    if (jumpModel == nullptr || field == nullptr) {
        VqLog("screen jump: no game field is current; not jumping");
        return;
    }
    field->jumpToScreen(jumpModel->name(), jumpModel->pauseCurrentWorld(), restartFlagsFor(jumpModel->function()),
                        kOpenScreenArgument);
}
