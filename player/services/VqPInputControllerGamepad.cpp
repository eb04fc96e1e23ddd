// The gamepad, already in the player's numbering (VqGamepadMap): buttons press actions,
// the left stick goes to the characters.
#include "services/VqPInputController.h"

#include "objects/character/VqPObjectAssetCharacter.h"
#include "services/VqLog.h"

#include <cmath>

namespace {

// The action a pad button stands for; 0 for none.
int gamepadAction(int button)
{
    // Buttons 0 and 1 give jump and shoot, and 12 to 15 the four moves; every other button answers
    // 0, which the press and release handlers ignore.
    switch (button) {
    case 0:
        return kVqActionJump;
    case 1:
        return kVqActionShoot;
    case 12:
        return kVqActionMoveUp;
    case 13:
        return kVqActionMoveRight;
    case 14:
        return kVqActionMoveDown;
    case 15:
        return kVqActionMoveLeft;
    default:
        return 0;
    }
}

// A raw value of 16384 scales to 0.5; the product is formed in double and narrowed to float
// afterwards.
constexpr double kAxisScale = 3.0517578125e-05; // 1 / 32768
// Scaled values nearer zero than this read as 0, so a raw 8000 (about 0.244) leaves the characters
// still.
constexpr float kDeadZone = 0.25f;

} // namespace

void VqPInputController::gamepadButtonPressed(int button)
{
    debugLog("Gamepad press button: %i", button);
    if (const int action = gamepadAction(button)) {
        actionPressed(action, nullptr);
    }
}

void VqPInputController::gamepadButtonReleased(int button)
{
    debugLog("Gamepad release button: %i", button);
    if (const int action = gamepadAction(button)) {
        actionReleased(action, nullptr);
    }
}

void VqPInputController::gamepadAxisMoved(int value, int axis)
{
    auto f = static_cast<float>(value * kAxisScale);
    if (std::fabs(f) < kDeadZone) {
        f = 0.0f;
    }
    // Logged after the dead zone, so valueF shows the value the characters actually receive.
    debugLog("Gamepad axis: %i   value: %i   valueF: %f", axis, value, static_cast<double>(f));
    if (axis != 0 && axis != 1) {
        return;
    }
    m_characters.forEach([axis, f](VqPObjectAssetCharacter& character) {
        if (axis == 1) {
            character.setAxisX(f);
        } else {
            // Axis 1 drives X and axis 0 drives Y with its sign flipped, so 0.5 on axis 0 sets Y
            // to -0.5.
            character.setAxisY(-f);
        }
    });
}
