/*
 * Turns a move event into input-controller subscriptions, and recognises which control fired an
 * action from the model its node carries. Every subscription uses the any-sender tag, so the press
 * and release handlers must call isControlNamed on each sender to filter out other controls.
 */
#include "objects/components/VqControlTrigger.h"

#include "catalogue/buttons/VqModelObjectButtonKinds.h"
#include "catalogue/widgets/VqModelObjectControls.h"
#include "objects/widgets/VqObjectModelHolder.h"
#include "services/VqPInputController.h"

#include "nodes/CCNode.h"

namespace {

// The model of the node that fired an action, carried as its user object.
std::shared_ptr<VqModel> senderModel(CCObject* sender)
{
    // A sender that is not a node, or a node whose user object is not a model holder, produces a
    // null model.
    const auto* node = dynamic_cast<CCNode*>(sender);
    const auto* holder = node != nullptr ? dynamic_cast<VqObjectModelHolder*>(node->getUserObject()) : nullptr;
    return holder != nullptr ? holder->model() : nullptr;
}

bool isControlModel(const std::shared_ptr<VqModel>& model)
{
    return modelCast<VqModelObjectButtonControl>(model) || modelCast<VqModelObjectButtonSwitch>(model) ||
           modelCast<VqModelObjectSwipeControl>(model);
}

} // namespace

void subscribeToControl(const VqMoveEvent& event, CCObject* target, SEL_CallFuncO press, SEL_CallFuncO release)
{
    VqPInputController* controller = VqPInputController::sharedController();
    if (event.isButton()) {
        const bool pressOnSwitchOn = event.pressesOnSwitchOn();
        const unsigned anySender = VqPInputController::kAnySender;
        // Only a third field of exactly "0" puts press on the pressed action. For "kButton-Jump",
        // the third field copies "Jump", so press and release are swapped.
        controller->subscribeAction(kVqActionButtonPressed, target, pressOnSwitchOn ? press : release, anySender);
        controller->subscribeAction(kVqActionButtonReleased, target, pressOnSwitchOn ? release : press, anySender);
    } else if (const int swipe = event.swipeAction()) {
        controller->subscribeAction(swipe, target, press, VqPInputController::kAnySender);
    }
}

bool isControlNamed(CCObject* sender, const std::string& name)
{
    const std::shared_ptr<VqModel> model = senderModel(sender);
    return isControlModel(model) && model->name() == name;
}
