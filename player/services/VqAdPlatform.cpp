#include "services/VqAdPlatform.h"

#include <memory>

namespace {

std::unique_ptr<VqAdPlatform>& sharedPlatform()
{
    static std::unique_ptr<VqAdPlatform> platform;
    return platform;
}

} // namespace

VqAdPlatform* VqAdPlatform::sharedInstance()
{
    std::unique_ptr<VqAdPlatform>& platform = sharedPlatform();
    if (!platform) {
        platform = std::make_unique<VqAdPlatform>();
    }
    return platform.get();
}

void VqAdPlatform::purgeSharedInstance()
{
    sharedPlatform().reset();
}

// No service to ask: a failure at once, whose text the controller only logs.
void VqAdPlatform::advynNetworks(const RemoteConfigAnswer& answer)
{
    if (answer) {
        answer(false, "advyn-vungle,advyn-applovin");
    }
}
