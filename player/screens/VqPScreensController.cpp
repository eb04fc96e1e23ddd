#include "screens/VqPScreensController.h"

#include "screens/VqPScreen.h"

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
