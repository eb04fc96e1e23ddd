#include "screens/VqPScreensController.h"

#include "screens/VqPScreen.h"

// Contract stubs: following links, the history and building scenes are being built.

#include "director/CCDirector.h"
#include "nodes/CCScene.h"

#include <memory>

namespace {

std::unique_ptr<VqPScreensController>& sharedController()
{
    static std::unique_ptr<VqPScreensController> controller;
    return controller;
}

} // namespace

VqPScreensController* VqPScreensController::sharedInstance()
{
    std::unique_ptr<VqPScreensController>& controller = sharedController();
    if (!controller) {
        controller = std::make_unique<VqPScreensController>();
    }
    return controller.get();
}

void VqPScreensController::purgeSharedInstance()
{
    sharedController().reset();
}

void VqPScreensController::setCurrentScreen(const std::string& name)
{
    m_currentScreenName = name;
}

VqPScreen* VqPScreensController::currentScreen() const
{
    const CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (scene == nullptr || m_currentScreenName.empty()) {
        return nullptr;
    }
    return dynamic_cast<VqPScreen*>(scene->getChildByTag(0));
}

VqPScreensController::~VqPScreensController() = default;

CCScene* VqPScreensController::currentScene()
{
    return m_currentScene;
}

CCNode* VqPScreensController::currentScreenScene() const
{
    return nullptr;
}

std::string VqPScreensController::currentUiScreenName() const
{
    return m_historyCursor < m_history.size() ? m_history[m_historyCursor] : std::string();
}

VqBaseAttribute* VqPScreensController::sceneNodeAttribute(const std::string&) const
{
    return nullptr;
}

VqBaseAttribute* VqPScreensController::uiNodeAttribute(const std::string&) const
{
    return nullptr;
}

bool VqPScreensController::openScreen(const std::string&, bool, int)
{
    return false;
}

bool VqPScreensController::openScene(const std::string&, bool)
{
    return false;
}

bool VqPScreensController::popHistory()
{
    return false;
}

int VqPScreensController::setScreens(const std::string&, const std::string&, int)
{
    return 0;
}

void VqPScreensController::returnToWorldUi() {}

std::uint32_t VqPScreensController::nextLevelSectionId(std::uint32_t) const
{
    return 0;
}
