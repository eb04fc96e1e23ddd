// The SDL side of CCEGLView's events: posted window messages travel as SDL user events,
// and waiting SDL events are turned into the view's reactions (sizes, minimise and
// restore, focus changes, left mouse button as touch 0, keys, close requests).
#pragma once

#include <cstdint>

class CCEGLView;

// Queues a message as an SDL user event; false (logged) when SDL cannot queue it.
bool ccPushWindowMessage(unsigned int message, uintptr_t wParam, intptr_t lParam);
// Handles every waiting event. Window and input events count only for `windowId` (SDL's
// id of the view's window); headless (0) only messages and quit requests arrive.
void ccPumpWindowEvents(CCEGLView& view, unsigned int windowId);
