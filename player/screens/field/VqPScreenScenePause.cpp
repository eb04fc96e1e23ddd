// The game field's pause: the pause menu and the heads-up menu swapped over the field,
// the world's image actions and every sound stopped and started with it, and the jumps
// to other screens that leave by the overlay.
#include "screens/VqPScreenScene.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/widgets/VqPObjectButton.h"
#include "screens/VqPScreenUi.h"
#include "screens/VqPScreensController.h"
#include "screens/VqNodeWalk.h"
#include "services/VqSound.h"


namespace {

constexpr const char* kDefaultPauseScreen = "Pause";

// The menu a pause button opens: its "Name", or the default.
std::string pauseScreenName(CCObject* sender)
{
    const auto* button = dynamic_cast<VqPObjectButton*>(sender);
    if (button != nullptr && button->model() && !button->model()->name().empty()) {
        return button->model()->name();
    }
    return kDefaultPauseScreen;
}

} // namespace

void VqPScreenScene::pauseChildren(CCNode* node, bool pause)
{
    if (node == nullptr) {
        return;
    }
    const auto pauseOne = [pause](CCNode& each) {
        if (auto* animation = dynamic_cast<VqPAnimationObject*>(&each)) {
            if (pause) {
                animation->pauseImageChildren();
            } else {
                animation->resumeImageChildren();
            }
        }
    };
    pauseOne(*node);
    vqWalkChildren(node, pauseOne);
}

void VqPScreenScene::pauseRun()
{
    m_paused = m_requestedPause = true;
    pauseChildren(worldLayer(), true);
    VqSound::pauseAll(nullptr);
}

void VqPScreenScene::resumeRun()
{
    m_paused = m_requestedPause = false;
    showAds();
    pauseChildren(worldLayer(), false);
    VqSound::resumeAll(nullptr);
}

void VqPScreenScene::setRequestedPause(bool paused)
{
    m_requestedPause = paused;
}

void VqPScreenScene::setPaused(bool paused)
{
    if (paused == m_paused) {
        return;
    }
    if (paused) {
        pauseRun();
    } else {
        resumeRun();
    }
}

void VqPScreenScene::openPauseScreen(CCObject* sender)
{
    if (m_paused || m_gameOver) {
        return;
    }
    if (!VqPScreensController::sharedInstance()->openScene(pauseScreenName(sender), false)) {
        return;
    }
    pauseRun();
    showPauseUi();
}

// The overlay being replaced may be the one whose closing timer runs this: the screen
// holds itself for the timer's call, so removing it here is safe. A restart waiting for
// that overlay's close would die with it: it goes to the next frame instead.
void VqPScreenScene::showPauseUi()
{
    takeDeferredRestart();
    if (m_overlayUi != nullptr) {
        m_overlayUi->removeFromParentAndCleanup(true);
        m_overlayUi = nullptr;
    }
    const std::string name = VqPScreensController::sharedInstance()->currentUiScreenName();
    VqPScreenUi* overlay = name.empty() ? nullptr : VqPScreenUi::create();
    if (overlay != nullptr) {
        overlay->setZOrder(kOverlayZOrder);
        addOverlayScreen(overlay);
        m_overlayUi = overlay;
    }
    if (!m_paused) {
        m_openedOverlayNames.insert(name);
    } else if (m_openedOverlayNames.contains(name)) {
        resumeRun();
    }
    if (overlay != nullptr) {
        overlay->update(0.0f);
    }
}

void VqPScreenScene::returnToField()
{
    // A world without a heads-up menu keeps the menu it shows, whatever its history.
    if (!VqPScreensController::sharedInstance()->returnToWorldUi()) {
        return;
    }
    m_openedOverlayNames.clear();
    if (m_paused) {
        resumeRun();
    }
    showPauseUi();
}

void VqPScreenScene::resumeField()
{
    if (m_paused) {
        resumeRun();
    }
    setUiVisible(true);
    restartObjects();
    playMusic();
}

void VqPScreenScene::resumeFromOverlay()
{
    m_overlayUi = nullptr;
    resumeField();
}

void VqPScreenScene::jumpToScreen(const std::string& name, bool pause, int restartFlags, int openScreenArgument)
{
    if (m_overlayUi == nullptr) {
        carryOutJump(name, pause, restartFlags, openScreenArgument);
        return;
    }
    m_overlayUi->closeThen(
        [this, name, pause, restartFlags, openScreenArgument] {
            return carryOutJump(name, pause, restartFlags, openScreenArgument);
        });
}

bool VqPScreenScene::carryOutJump(const std::string& name, bool pause, int restartFlags, int openScreenArgument)
{
    VqPScreensController& screens = *VqPScreensController::sharedInstance();
    if (screens.openScene(name, true)) {
        setPaused(pause);
        showPauseUi();
        return true;
    }
    if (!screens.openScreen(name, false, openScreenArgument)) {
        return false;
    }
    CCScene* scene = screens.currentScene();
    if (scene == nullptr) {
        return false;
    }
    if (restartFlags != 0) {
        if (auto* next = dynamic_cast<VqPScreenScene*>(screens.currentScreen())) {
            next->applyPendingRestart(restartFlags);
        }
    }
    replaceScene(scene);
    return true;
}

bool VqPScreenScene::performButtonAction(const std::shared_ptr<VqModelObjectButton>& model)
{
    VqPScreensController& screens = *VqPScreensController::sharedInstance();
    if (!screens.openScreen(model->name(), false, 0)) {
        return false;
    }
    replaceScene(screens.currentScene());
    return true;
}
