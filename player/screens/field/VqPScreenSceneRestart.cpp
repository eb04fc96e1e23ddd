#include "screens/VqPScreenScene.h"

// Restart, lives, game over and checkpoints of the field, until they are built.

void VqPScreenScene::applyPendingRestart(int flags)
{
    m_pendingRestartFlags = static_cast<std::uint32_t>(flags);
}

void VqPScreenScene::requestRestart(unsigned flags)
{
    m_pendingRestartFlags = flags;
}

void VqPScreenScene::setGameOver(bool gameOver)
{
    m_gameOver = gameOver;
}

void VqPScreenScene::resetScoreComponents() {}

void VqPScreenScene::killAllEnemies() {}

void VqPScreenScene::storeCheckpoint(const CCPoint&, std::uint32_t) {}

void VqPScreenScene::activateCheckpointPowerup() {}

void VqPScreenScene::onRestartButton(CCObject*) {}
