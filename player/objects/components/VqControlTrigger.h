// The on-screen control side of an "Event" trigger, which the move and the iso-jump
// share: which game actions reach the press and release handlers, and whether the
// sender of an action is the control the event names.
#pragma once

#include "objects/components/VqMoveEvent.h"

#include "base/CCObject.h"

#include <string>

// "kButton"/"kSwitch": press and release on actions 11 and 12 (swapped unless the third
// field is "0"); "kSwipe": press on its swipe action; other events subscribe nothing.
// Owner tag 0: every sender reaches the handlers, which test it themselves.
void subscribeToControl(const VqMoveEvent& event, CCObject* target, SEL_CallFuncO press, SEL_CallFuncO release);

// Whether `sender` carries the model of a control button, a switch button or a swipe
// control whose "Name" is `name`.
bool isControlNamed(CCObject* sender, const std::string& name);
