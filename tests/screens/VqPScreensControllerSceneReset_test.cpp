// Every scene the screens controller builds, world or menu, starts without open power-up
// overrides and with every switch off.
#include "ScreenGraphTestSupport.h"

#include "screens/VqPGameplaySettings.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqSwitchStates.h"

#include <gtest/gtest.h>

namespace {

using screens_test::ScreenGraphTest;

class SceneResetTest : public ScreenGraphTest {};

TEST_F(SceneResetTest, NewScenesDropOpenOverridesAndSwitchStates)
{
    // First the loading screen the controller starts on, then a world.
    for (const char* world : {"", "World2"}) {
        SCOPED_TRACE(world);
        if (*world != '\0') {
            screens().setCurrentScreen(world);
        }
        VqPGameplaySettings& settings = VqPGameplaySettings::shared();
        settings.pushSettings();
        settings.pushSettings();
        switchStates()[7] = true;
        ASSERT_NE(screens().currentScene(), nullptr);
        EXPECT_EQ(settings.overrideCount(), 0);
        EXPECT_TRUE(switchStates().empty());
    }
}

} // namespace
