/*
 * Builds the window's input in a fixed order: the SDL-fed keyboard, then OIS and the optional
 * joystick, then one EventHandler that both of them send to, then the keyboard hook and a
 * CaptureObject scheduled every frame to deliver what they queued. The destructor undoes the hook
 * and the schedule before the members go.
 */
#include "desktop/VqInputDevices.h"

#include "desktop/CaptureObject.h"
#include "desktop/EventHandler.h"
#include "desktop/VqSdlKeyboard.h"
#include "desktop/VqX11Keys.h"
#include "director/CCScheduler.h"
#include "platform/CCEGLView.h"
#include "services/VqLog.h"

#include <ois/OISInputManager.h>
#include <ois/OISJoyStick.h>

#include <exception>
#include <string>

OIS::ParamList VqInputDevices::parameters(unsigned long windowId)
{
    return {
        {"WINDOW", std::to_string(windowId)},
        {"x11_keyboard_grab", "false"},
        {"x11_mouse_grab", "false"},
        {"x11_mouse_hide", "false"},
    };
}

VqInputDevices::VqInputDevices(CCEGLView& view, VqInputListener& listener, CCScheduler& scheduler)
    : m_view(view)
    , m_scheduler(&scheduler)
{
    // Retained before the early return, so the destructor's release balances it whether or not a
    // window was found.
    m_scheduler->retain();
    if (!view.hasWindow()) {
        debugLog("[VqInputDevices] no window: keyboard and gamepad are off");
        return;
    }
    m_keyboard = std::make_unique<VqSdlKeyboard>([window = view.getWindow()] { return keysHeldOn(window); });
    openJoystick(view.getX11WindowId());
    m_eventHandler = std::make_unique<EventHandler>(listener, m_keyboard.get());
    m_keyboard->setEventCallback(m_eventHandler.get());
    if (m_joystick) {
        m_joystick->setEventCallback(m_eventHandler.get());
    }
    // Every key goes to the game's keyboard; its listener makes Escape the back key when
    // no button or binding takes the press.
    m_view.setKeyboardHook([keyboard = m_keyboard.get()](const CCKeyboardEvent& event) { keyboard->handle(event); });
    m_capture = new CaptureObject(m_keyboard.get(), m_joystick);
    m_scheduler->scheduleUpdateForTarget(m_capture, 0, false);
}

void VqInputDevices::openJoystick(unsigned long windowId)
{
    try {
        OIS::ParamList parameterList = parameters(windowId);
        // If creation throws, the manager stays null; if only the joystick's creation throws, the
        // manager is kept and destroyed with this object.
        m_manager = OIS::InputManager::createInputSystem(parameterList);
        // With no pad OIS throws on creation; the count says so without an error.
        if (m_manager->getNumberOfDevices(OIS::OISJoyStick) > 0) {
            m_joystick = static_cast<OIS::JoyStick*>(m_manager->createInputObject(OIS::OISJoyStick, true));
        }
    } catch (const std::exception& error) {
        debugLog("[VqInputDevices] no joystick: %s", error.what());
    }
}

VqInputDevices::~VqInputDevices()
{
    // The keyboard, handler and capture exist together or not at all, so the hook is cleared only
    // when a window was found; the keyboard and handler themselves are destroyed after this body,
    // once nothing can call them.
    if (m_capture) {
        m_view.setKeyboardHook(nullptr);
        m_scheduler->unscheduleUpdateForTarget(m_capture);
        m_capture->release();
    }
    if (m_manager) {
        // Closes the joystick as well.
        OIS::InputManager::destroyInputSystem(m_manager);
    }
    m_scheduler->release();
}
