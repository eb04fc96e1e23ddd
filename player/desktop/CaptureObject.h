// CaptureObject: polls the keyboard and the first joystick once per frame, as a target
// of the director's scheduler, so that OIS delivers their buffered events to
// EventHandler on the main thread. A device whose capture fails (a pad pulled out) is
// logged once and no longer polled; the game goes on with the other.
#pragma once

#include "base/CCObject.h"

#include <ois/OISObject.h>

class CaptureObject : public CCObject {
public:
    // Either device may be null; neither is owned.
    CaptureObject(OIS::Object* keyboard, OIS::Object* joystick);

    void update(float dt) override;

private:
    OIS::Object* m_keyboard;
    OIS::Object* m_joystick;
};
