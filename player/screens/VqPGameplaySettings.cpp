#include "screens/VqPGameplaySettings.h"

namespace {

VqPGameplaySettings& instance()
{
    static VqPGameplaySettings settings;
    return settings;
}

} // namespace

VqPGameplaySettings& VqPGameplaySettings::shared()
{
    return instance();
}

void VqPGameplaySettings::purgeShared()
{
    instance() = VqPGameplaySettings();
}
