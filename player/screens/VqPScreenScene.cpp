/*
 * Builds and tears down the game field. The constructor makes the field's own input controller
 * with input enabled, and the destructor purges the shared controller before releasing that one.
 * scoreRecord indexes scoreTable by name. The pause, restart, game-over and overlay calls here
 * return null or false, or do nothing.
 */
#include "screens/VqPScreenScene.h"

#include "services/VqScoreStore.h"

// Contract stubs: the field's operations are being built.

VqPScreenScene::VqPScreenScene(std::shared_ptr<VqModelScreen> model)
    : VqPScreen(std::move(model)), m_inputController(new VqPInputController())
{
    // Input is enabled from construction on, before the field enters.
    m_inputController->setInputEnabled(true);
}

VqPScreenScene::~VqPScreenScene()
{
    VqPInputController::purgeSharedController();
    // Balances the new in the constructor's initialiser.
    m_inputController->release();
}

CCScene* VqPScreenScene::createScene()
{
    return nullptr;
}

ScoreRecord& VqPScreenScene::scoreRecord(const std::string& name)
{
    return scoreTable()[name];
}

VqPScreen* VqPScreenScene::overlayUi() const
{
    return nullptr;
}

void VqPScreenScene::openPauseScreen(VqPObjectButton*) {}

void VqPScreenScene::showPauseUi() {}

void VqPScreenScene::resumeFromOverlay() {}

void VqPScreenScene::applyPendingRestart(int) {}

void VqPScreenScene::setRequestedPause(bool) {}

void VqPScreenScene::setGameOver(bool) {}

bool VqPScreenScene::isGameOver() const
{
    return false;
}

void VqPScreenScene::resetScoreComponents() {}
