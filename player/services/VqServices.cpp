#include "services/VqServices.h"

#include "services/VqLog.h"

#include "platform/CCEGLView.h"

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<VqServices>& sharedServices()
{
    static std::unique_ptr<VqServices> services;
    return services;
}

} // namespace

VqServices* VqServices::sharedInstance()
{
    std::unique_ptr<VqServices>& services = sharedServices();
    if (!services) {
        services = std::make_unique<VqServices>();
    }
    return services.get();
}

void VqServices::purgeSharedInstance()
{
    sharedServices().reset();
}

void VqServices::screenOnEnter(const std::string& nodeName)
{
    VqLog("[VqServices] Screen On Enter: %s", nodeName.c_str());
}

void VqServices::screenOnExit(const std::string& nodeName)
{
    VqLog("[VqServices] Screen On Exit: %s", nodeName.c_str());
}

void VqServices::sceneOnEnter(const std::string& sectionName)
{
    VqLog("[VqServices] Scene On Enter: %s", sectionName.c_str());
}

void VqServices::sceneOnExit(const std::string& sectionName)
{
    VqLog("[VqServices] Scene On Exit: %s", sectionName.c_str());
}

// No dialog can be shown, so nothing is kept for a later answer.
void VqServices::setCallback(const std::string&, CCObject* target, Answer answer)
{
    if (target != nullptr && answer != nullptr) {
        (target->*answer)(true);
    }
}

// The window's message hook saves the choice and switches the window.
void VqServices::setFullscreen(bool fullscreen)
{
    CCEGLView::postMessage(kCCMessageSwitchFullscreen, fullscreen ? 1 : 0, 0);
}

// The close is posted, so the caller's frame ends before the run loop stops.
void exitGame()
{
    VqLog("Exit");
    std::fputs("Doing exit...", stdout);
    std::fflush(stdout);
    CCEGLView::postMessage(kCCMessageClose, 0, 0);
}
