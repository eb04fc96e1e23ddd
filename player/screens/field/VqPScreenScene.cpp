#include "screens/VqPScreenScene.h"

#include "screens/VqPGameFieldCamera.h"
#include "services/VqScoreStore.h"

// Placeholder bodies: the field's construction is being built.

VqPScreenScene::VqPScreenScene() : m_inputController(new VqPInputController())
{
    m_inputController->setInputEnabled(true);
}

VqPScreenScene::VqPScreenScene(std::shared_ptr<VqModelScreen> model)
    : VqPScreen(std::move(model)), m_inputController(new VqPInputController())
{
    m_inputController->setInputEnabled(true);
}

VqPScreenScene::~VqPScreenScene()
{
    VqPInputController::purgeSharedController();
    m_inputController->release();
}

CCScene* VqPScreenScene::createScene()
{
    return nullptr;
}

VqPScreenScene* VqPScreenScene::create()
{
    return nullptr;
}

ScoreRecord& VqPScreenScene::scoreRecord(const std::string& name)
{
    return scoreTable()[name];
}

bool VqPScreenScene::init()
{
    return VqPScreen::init();
}

void VqPScreenScene::onEnter()
{
    VqPScreen::onEnter();
}

CCNode* VqPScreenScene::worldLayer() const
{
    return m_worldLayer;
}

VqPScreen* VqPScreenScene::overlayUi() const
{
    return m_overlayUi;
}

std::shared_ptr<VqModelScreenScene> VqPScreenScene::sceneModel() const
{
    return nullptr;
}

void VqPScreenScene::createBackgroundLayers() {}
