// The on-screen control buttons: each presses or releases its action with no sender.
#include "services/VqPInputController.h"

// Defines the pressed and released handlers for one button name; the CCObject argument is ignored
// and each handler passes its action on with a null sender.
#define VQ_ON_SCREEN_BUTTON(name, action)                                                                              \
    void VqPInputController::on##name##ButtonPressed(CCObject*) { actionPressed(action, nullptr); }                    \
    void VqPInputController::on##name##ButtonReleased(CCObject*) { actionReleased(action, nullptr); }

// Each line expands to two members, for example onJumpButtonPressed and onJumpButtonReleased.
VQ_ON_SCREEN_BUTTON(MoveUp, kVqActionMoveUp)
VQ_ON_SCREEN_BUTTON(MoveDown, kVqActionMoveDown)
VQ_ON_SCREEN_BUTTON(MoveRight, kVqActionMoveRight)
VQ_ON_SCREEN_BUTTON(MoveLeft, kVqActionMoveLeft)
VQ_ON_SCREEN_BUTTON(Jump, kVqActionJump)
VQ_ON_SCREEN_BUTTON(RotateLeft, kVqActionRotateLeft)
VQ_ON_SCREEN_BUTTON(RotateRight, kVqActionRotateRight)
VQ_ON_SCREEN_BUTTON(Shoot, kVqActionShoot)
VQ_ON_SCREEN_BUTTON(MotorCW, kVqActionMotorClockwise)
VQ_ON_SCREEN_BUTTON(MotorCCW, kVqActionMotorCounterClockwise)

#undef VQ_ON_SCREEN_BUTTON
