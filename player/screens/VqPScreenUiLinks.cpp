// Plain buttons follow the editor's link named like them: to a menu (shown over a
// running game field, or as a new scene) or to a world.
#include "screens/VqPScreenUi.h"

#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/widgets/VqModelObjectLockButton.h"

#include "nodes/CCScene.h"

namespace {

// For example, "kStartKeepScores" gives kRestartKeepScores, and "kStartCheckpointButton" gives 0,
// which makes followLink apply no restart. Any other key, including an empty one, restarts from
// the start.
int restartFlagsFor(const std::string& action)
{
    if (action == "kStartKeepScores") {
        return VqPScreenUi::kRestartKeepScores;
    }
    if (action == "kStartCheckpointButton") {
        return VqPScreenUi::kRestartNothing;
    }
    return VqPScreenUi::kRestartFromStart;
}

} // namespace

bool VqPScreenUi::performButtonAction(const std::shared_ptr<VqModelObjectButton>& model)
{
    // Lock buttons carry the controller's current level section id; all other buttons pass 0.
    const std::uint32_t sectionId = modelCast<VqModelObjectLockButton>(model)
                                        ? VqPScreensController::sharedInstance()->levelSectionId()
                                        : 0;
    // kKeepPause leaves the field's pause as it is, and scoreMode 0 goes to openScreen.
    return followLink(model->name(), sectionId, restartFlagsFor(model->action()), kKeepPause, 0);
}

bool VqPScreenUi::followLink(const std::string& name, std::uint32_t sectionId, int restartFlags, int pauseMode,
                             int scoreMode)
{
    VqPScreensController& controller = *VqPScreensController::sharedInstance();
    // openScene is tried first. Over a game field, pause mode 0 requests a pause, and any mode
    // except kKeepPause clears it. Without a field, the new scene replaces this one.
    if (controller.openScene(name, false)) {
        if (auto* field = dynamic_cast<VqPScreenScene*>(controller.currentScreen())) {
            if (pauseMode != kKeepPause) {
                field->setRequestedPause(pauseMode == 0);
            }
            field->showPauseUi();
        } else if (CCScene* scene = controller.currentScene()) {
            controller.setLevelSectionId(sectionId);
            replaceScene(scene);
        }
        return true;
    }
    // Otherwise the name is tried as a screen; false only when neither a scene nor a screen opens.
    if (!controller.openScreen(name, true, scoreMode)) {
        return false;
    }
    if (CCScene* scene = controller.currentScene()) {
        // The game field is looked for as the new scene's child tagged 0. A restart is queued only
        // when both the field and nonzero flags are present.
        auto* field = dynamic_cast<VqPScreenScene*>(scene->getChildByTag(0));
        if (restartFlags != 0 && field != nullptr) {
            field->applyPendingRestart(restartFlags);
        }
        controller.setLevelSectionId(sectionId);
        replaceScene(scene);
    }
    return true;
}

void VqPScreenUi::closeThenJump(const std::string& name, std::uint32_t sectionId, int restartFlags, int pauseMode,
                                int scoreMode)
{
    // The arguments are captured by copy, because the references may not outlive the closing
    // animation.
    closeThenAct([=, this] { return followLink(name, sectionId, restartFlags, pauseMode, scoreMode); });
}
