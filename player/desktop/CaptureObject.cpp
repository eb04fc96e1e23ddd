#include "desktop/CaptureObject.h"

#include "services/VqLog.h"

#include <ois/OISException.h>

namespace {

// Captures `device`; when OIS reports it broken, logs and forgets it, since it would
// fail (and log) every frame. Errors of the listener are not the device's and pass on.
void captureOrDrop(OIS::Object*& device, const char* name)
{
    if (!device) {
        return;
    }
    try {
        device->capture();
    } catch (const OIS::Exception& error) {
        debugLog("[CaptureObject] %s lost: %s", name, error.what());
        device = nullptr;
    }
}

} // namespace

CaptureObject::CaptureObject(OIS::Object* keyboard, OIS::Object* joystick)
    : m_keyboard(keyboard)
    , m_joystick(joystick)
{
}

void CaptureObject::update(float)
{
    captureOrDrop(m_keyboard, "keyboard");
    captureOrDrop(m_joystick, "joystick");
}
