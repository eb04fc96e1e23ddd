#include "desktop/VqInputDevices.h"

#include "director/CCScheduler.h"

#include "RecordingInputListener.h"

#include <ois/OISInputManager.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Unsets one environment variable for the lifetime of the object.
class ScopedUnsetEnv {
public:
    explicit ScopedUnsetEnv(const char* name) : m_name(name)
    {
        if (const char* value = std::getenv(name)) {
            m_old = value;
        }
        ::unsetenv(name);
    }
    ~ScopedUnsetEnv()
    {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

int attachedJoysticks()
{
    OIS::ParamList parameters = VqInputDevices::parameters(1);
    OIS::InputManager* probe = OIS::InputManager::createInputSystem(parameters);
    const int count = probe->getNumberOfDevices(OIS::OISJoyStick);
    OIS::InputManager::destroyInputSystem(probe);
    return count;
}

TEST(VqInputDevicesTest, OisGetsTheWindowInDecimalAndNeverGrabs)
{
    const OIS::ParamList expected{
        {"WINDOW", "4194305"},
        {"x11_keyboard_grab", "false"},
        {"x11_mouse_grab", "false"},
        {"x11_mouse_hide", "false"},
    };
    EXPECT_EQ(VqInputDevices::parameters(0x400001), expected);
}

TEST(VqInputDevicesTest, WithoutAWindowNothingIsOpenedOrScheduled)
{
    RecordingInputListener listener;
    CCScheduler scheduler;
    {
        VqInputDevices devices(0, listener, scheduler);
        EXPECT_FALSE(devices.hasKeyboard());
        EXPECT_FALSE(devices.hasJoystick());
        scheduler.update(1.0f / 60);
    }
    EXPECT_EQ(scheduler.retainCount(), 1u) << "the scheduler is let go";
}

TEST(VqInputDevicesTest, AKeyboardThatCannotOpenAndAMissingPadLeaveTheGameRunning)
{
    ScopedUnsetEnv noDisplay("DISPLAY");
    if (attachedJoysticks() > 0) {
        GTEST_SKIP() << "a joystick is attached";
    }
    RecordingInputListener listener;
    CCScheduler scheduler;
    {
        VqInputDevices devices(0x400001, listener, scheduler);
        EXPECT_FALSE(devices.hasKeyboard()) << "no X server to read keys from";
        EXPECT_FALSE(devices.hasJoystick());
        scheduler.update(1.0f / 60);
        scheduler.update(1.0f / 60);
    }
    EXPECT_TRUE(listener.inputs.empty());
}

} // namespace
