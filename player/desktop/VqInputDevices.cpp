#include "desktop/VqInputDevices.h"

#include "desktop/CaptureObject.h"
#include "desktop/EventHandler.h"
#include "director/CCScheduler.h"
#include "services/VqLog.h"

#include <ois/OISInputManager.h>
#include <ois/OISJoyStick.h>
#include <ois/OISKeyboard.h>

#include <exception>
#include <string>

namespace {

// A buffered device of `type`, or null (logged) when OIS cannot open one.
template <typename Device>
Device* openDevice(OIS::InputManager& manager, OIS::Type type, const char* name)
{
    try {
        return static_cast<Device*>(manager.createInputObject(type, true));
    } catch (const std::exception& error) {
        debugLog("[VqInputDevices] no %s: %s", name, error.what());
        return nullptr;
    }
}

} // namespace

OIS::ParamList VqInputDevices::parameters(unsigned long windowId)
{
    return {
        {"WINDOW", std::to_string(windowId)},
        {"x11_keyboard_grab", "false"},
        {"x11_mouse_grab", "false"},
        {"x11_mouse_hide", "false"},
    };
}

VqInputDevices::VqInputDevices(unsigned long windowId, VqInputListener& listener, CCScheduler& scheduler)
    : m_scheduler(&scheduler)
{
    m_scheduler->retain();
    if (windowId == 0) {
        debugLog("[VqInputDevices] no window: keyboard and gamepad are off");
        return;
    }
    try {
        OIS::ParamList parameterList = parameters(windowId);
        m_manager = OIS::InputManager::createInputSystem(parameterList);
    } catch (const std::exception& error) {
        debugLog("[VqInputDevices] no input manager: %s", error.what());
        return;
    }
    openDevices(listener);
}

void VqInputDevices::openDevices(VqInputListener& listener)
{
    m_keyboard = openDevice<OIS::Keyboard>(*m_manager, OIS::OISKeyboard, "keyboard");
    // With no pad OIS throws on creation; the count says so without an error.
    if (m_manager->getNumberOfDevices(OIS::OISJoyStick) > 0) {
        m_joystick = openDevice<OIS::JoyStick>(*m_manager, OIS::OISJoyStick, "joystick");
    }
    m_eventHandler = std::make_unique<EventHandler>(listener, m_keyboard);
    if (m_keyboard) {
        m_keyboard->setEventCallback(m_eventHandler.get());
    }
    if (m_joystick) {
        m_joystick->setEventCallback(m_eventHandler.get());
    }
    m_capture = new CaptureObject(m_keyboard, m_joystick);
    // OIS sends its event selection to X only when it next talks to the server; one
    // capture now keeps keys pressed before the first frame from being lost.
    m_capture->update(0.0f);
    m_scheduler->scheduleUpdateForTarget(m_capture, 0, false);
}

VqInputDevices::~VqInputDevices()
{
    if (m_capture) {
        m_scheduler->unscheduleUpdateForTarget(m_capture);
        m_capture->release();
    }
    if (m_manager) {
        // Closes the devices as well.
        OIS::InputManager::destroyInputSystem(m_manager);
    }
    m_scheduler->release();
}
