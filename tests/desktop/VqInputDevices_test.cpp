/*
 * Checks two things: the OIS parameter list built from a window handle, and a device set built on
 * a view with no window. That device set must open no keyboard or joystick, deliver no input and
 * let go of the scheduler it was given.
 */
#include "desktop/VqInputDevices.h"

#include "director/CCScheduler.h"
#include "platform/CCEGLView.h"

#include "RecordingInputListener.h"

#include <gtest/gtest.h>

namespace {

TEST(VqInputDevicesTest, OisGetsTheWindowInDecimalAndNeverGrabs)
{
    const OIS::ParamList expected{
        {"WINDOW", "4194305"},
        {"x11_keyboard_grab", "false"},
        {"x11_mouse_grab", "false"},
        {"x11_mouse_hide", "false"},
    };
    // 0x400001 is 4194305, so the WINDOW entry holds the handle as a decimal string.
    EXPECT_EQ(VqInputDevices::parameters(0x400001), expected);
}

TEST(VqInputDevicesTest, WithoutAWindowNothingIsOpenedOrScheduled)
{
    RecordingInputListener listener;
    CCScheduler scheduler;
    CCEGLView headless;
    {
        // The devices live only in this block, so the listener and the scheduler's retain count
        // are checked after the devices are destroyed.
        VqInputDevices devices(headless, listener, scheduler);
        EXPECT_FALSE(devices.hasKeyboard());
        EXPECT_FALSE(devices.hasJoystick());
        scheduler.update(1.0f / 60);
    }
    EXPECT_TRUE(listener.inputs.empty());
    EXPECT_EQ(scheduler.retainCount(), 1u) << "the scheduler is let go";
}

} // namespace
