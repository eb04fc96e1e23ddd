/*
 * Tests the per-frame object that polls a keyboard and a joystick. Each update captures every
 * device that is present once, a device whose capture throws is not polled again, and a null
 * device is passed over. FakeDevice counts its captures and, when broken, throws the OIS
 * disconnected exception from capture.
 */
#include "desktop/CaptureObject.h"

#include "director/CCScheduler.h"

#include <ois/OISException.h>
#include <ois/OISObject.h>

#include <gtest/gtest.h>

namespace {

// A device that counts its captures and can be made to fail like an unplugged pad.
class FakeDevice : public OIS::Object {
public:
    // A buffered object of joystick type with device id 0 and no creator. Only capture does any
    // work.
    FakeDevice() : OIS::Object("", OIS::OISJoyStick, true, 0, nullptr) {}

    int captures = 0;
    bool broken = false;

    void capture() override
    {
        ++captures;
        if (broken) {
            // The count is raised before the throw, so the failing call is counted too.
            OIS_EXCEPT(OIS::E_InputDisconnected, "device gone");
        }
    }
    void setBuffered(bool) override {}
    OIS::Interface* queryInterface(OIS::Interface::IType) override { return nullptr; }
    void _initialize() override {}
};

TEST(CaptureObjectTest, CapturesEachDeviceOncePerScheduledFrame)
{
    FakeDevice keyboard;
    FakeDevice joystick;
    CCScheduler scheduler;
    CaptureObject capture(&keyboard, &joystick);
    // Scheduled at priority 0 and not paused, so each scheduler update calls capture.update once.
    scheduler.scheduleUpdateForTarget(&capture, 0, false);

    scheduler.update(1.0f / 60);
    scheduler.update(1.0f / 60);

    EXPECT_EQ(keyboard.captures, 2);
    EXPECT_EQ(joystick.captures, 2);
    scheduler.unscheduleUpdateForTarget(&capture);
}

TEST(CaptureObjectTest, ABrokenDeviceIsDroppedAndTheOtherStillPolled)
{
    FakeDevice keyboard;
    FakeDevice joystick;
    CaptureObject capture(&keyboard, &joystick);
    joystick.broken = true;

    // update is called directly here. The first call captures the joystick, which throws. Later
    // calls skip the joystick but still capture the keyboard each time, giving counts of 1 and 3.
    capture.update(0);
    capture.update(0);
    capture.update(0);

    EXPECT_EQ(joystick.captures, 1) << "polled no more after it failed";
    EXPECT_EQ(keyboard.captures, 3);
}

TEST(CaptureObjectTest, MissingDevicesAreSkipped)
{
    FakeDevice joystick;
    CaptureObject capture(nullptr, &joystick);
    capture.update(0);
    EXPECT_EQ(joystick.captures, 1);
    CaptureObject none(nullptr, nullptr);
    // With no devices, update only has to return; there is nothing to count.
    none.update(0);
}

} // namespace
