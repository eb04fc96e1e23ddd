// The game field's per-frame arithmetic, apart from the field so it can be checked on its
// own: the smoothed frame time, the flash layer's opacity and the camera shake's offset.
// Times in seconds, offsets in points.
#pragma once

#include "base/CCGeometry.h"

// The frame's fixed physics step, whatever the frame time.
constexpr float kVqFieldStepTime = 1.0f / 60.0f;

// The excess of `dt` over one step, smoothed by 5 % a frame and held to at most 1/14 s.
float vqSmoothedFrameTime(float smoothed, float dt);
// 255 when the flash has just started, falling to 0 as its time runs out; 0 when no
// flash runs (or its times make no sense).
int vqFlashOpacity(float timeLeft, float duration);
// The scene's offset with `timeLeft` of a shake to go: up to 70 points each way, its
// amplitude falling to 0 over the last second.
CCPoint vqShakeOffset(float timeLeft);
