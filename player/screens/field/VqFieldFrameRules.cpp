#include "screens/field/VqFieldFrameRules.h"

#include "screens/VqFieldGeometry.h"

#include <algorithm>

namespace {
constexpr double kLongestSmoothedExcess = 1.0 / 14.0;
constexpr double kShakeAmplitude = 70.0;
}

float vqSmoothedFrameTime(float smoothed, float dt)
{
    // std::max keeps its first argument for a NaN frame time, so none gets in.
    const float excess = std::max(0.0f, dt - kVqFieldStepTime);
    const float next = excess * 0.05f + smoothed * 0.95f;
    return static_cast<double>(next) > kLongestSmoothedExcess ? static_cast<float>(kLongestSmoothedExcess) : next;
}

int vqFlashOpacity(float timeLeft, float duration)
{
    if (!(timeLeft > 0.0f && duration > 0.0f)) {
        return 0;
    }
    const float share = timeLeft / duration;
    // A flash restarted with a shorter length never exceeds full white; an infinite one
    // (inf / inf) shows nothing rather than an undefined conversion.
    if (!(share <= 1.0f)) {
        return share > 1.0f ? 255 : 0;
    }
    return static_cast<int>(share * 255.0f);
}

CCPoint vqShakeOffset(float timeLeft)
{
    const double fade = clampf(timeLeft, 0.0f, 1.0f);
    const float xPhase = (timeLeft + 200.0f) * 16.0f;
    const float yPhase = (timeLeft + 150.0f) * 16.0f;
    return CCPoint(static_cast<float>(noise1(xPhase) * kShakeAmplitude * fade),
                   static_cast<float>(noise1(yPhase) * kShakeAmplitude * fade));
}
