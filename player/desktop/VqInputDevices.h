// VqInputDevices: the keyboard and the first gamepad of the game window. Keys come from
// the window's own events (VqSdlKeyboard, installed as the view's keyboard hook); the
// gamepad is read through OIS (evdev), created on the window's X11 id, grabbing nothing.
// No OIS keyboard or mouse is ever made on the window: OIS's X11 keyboard loses every
// press (see VqSdlKeyboard), and X allows one client to take button presses on a window,
// so a second one's refusal ends the process.
//
// It owns the keyboard, the input manager and the joystick, their EventHandler and the
// CaptureObject, which it schedules at priority 0 on the scheduler it is given. A gamepad
// that cannot be opened is logged and left out; destroying the object takes the keyboard
// hook back, stops the capture and closes the devices and the manager.
#pragma once

#include "desktop/VqInputListener.h"

#include <ois/OISPrereqs.h>

#include <memory>

class CaptureObject;
class CCEGLView;
class CCScheduler;
class EventHandler;
class VqSdlKeyboard;

class VqInputDevices {
public:
    // A view without a window (as when running headless) opens nothing.
    VqInputDevices(CCEGLView& view, VqInputListener& listener, CCScheduler& scheduler);
    ~VqInputDevices();
    VqInputDevices(const VqInputDevices&) = delete;
    VqInputDevices& operator=(const VqInputDevices&) = delete;

    bool hasKeyboard() const { return m_keyboard != nullptr; }
    bool hasJoystick() const { return m_joystick != nullptr; }

    // What OIS is created with for the X11 window `windowId`.
    static OIS::ParamList parameters(unsigned long windowId);

private:
    void openJoystick(unsigned long windowId);

    CCEGLView& m_view;
    CCScheduler* m_scheduler;
    std::unique_ptr<VqSdlKeyboard> m_keyboard;
    OIS::InputManager* m_manager = nullptr;
    OIS::JoyStick* m_joystick = nullptr;
    std::unique_ptr<EventHandler> m_eventHandler;
    CaptureObject* m_capture = nullptr;
};
