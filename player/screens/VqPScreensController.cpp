#include "screens/VqPScreensController.h"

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
