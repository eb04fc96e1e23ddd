// VqInputDevices: the keyboard and the first gamepad of the game window, read through
// OIS on the window's X11 id. OIS opens its own X connection and grabs neither keyboard
// nor mouse, so SDL keeps receiving its own events. No OIS mouse is ever made: X allows
// one client to take button presses on a window, and the refusal ends the process.
//
// It owns the input manager, the devices, their EventHandler and the CaptureObject,
// which it schedules at priority 0 on the scheduler it is given. A device that cannot
// be opened is logged and left out; destroying the object stops the capture and closes
// the devices and the manager.
#pragma once

#include "desktop/VqInputListener.h"

#include <ois/OISPrereqs.h>

#include <memory>

class CaptureObject;
class CCScheduler;
class EventHandler;

class VqInputDevices {
public:
    // `windowId` 0 (no window, as when running headless) opens nothing: OIS would
    // select events on window 0, which X answers with an error that ends the process.
    VqInputDevices(unsigned long windowId, VqInputListener& listener, CCScheduler& scheduler);
    ~VqInputDevices();
    VqInputDevices(const VqInputDevices&) = delete;
    VqInputDevices& operator=(const VqInputDevices&) = delete;

    bool hasKeyboard() const { return m_keyboard != nullptr; }
    bool hasJoystick() const { return m_joystick != nullptr; }

    // What OIS is created with for the X11 window `windowId`.
    static OIS::ParamList parameters(unsigned long windowId);

private:
    void openDevices(VqInputListener& listener);

    CCScheduler* m_scheduler;
    OIS::InputManager* m_manager = nullptr;
    OIS::Keyboard* m_keyboard = nullptr;
    OIS::JoyStick* m_joystick = nullptr;
    std::unique_ptr<EventHandler> m_eventHandler;
    CaptureObject* m_capture = nullptr;
};
