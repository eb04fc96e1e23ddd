#include "screens/VqPScreenScene.h"

#include "catalogue/buttons/VqModelObjectButton.h"

// The keys and pause of the field, until the pause screen is built.

void VqPScreenScene::openPauseScreen(CCObject*) {}

void VqPScreenScene::showPauseUi() {}

void VqPScreenScene::resumeField() {}

void VqPScreenScene::resumeFromOverlay() {}

void VqPScreenScene::setRequestedPause(bool paused)
{
    m_requestedPause = paused;
}

void VqPScreenScene::setPaused(bool paused)
{
    m_paused = paused;
}

bool VqPScreenScene::performButtonAction(const std::shared_ptr<VqModelObjectButton>&)
{
    return false;
}
