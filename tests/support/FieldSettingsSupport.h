// Helpers for the tests of the gameplay settings and the game-field camera: setting a
// model attribute from the text its dictionary form carries (any attribute type), and a
// character that dies the way one without a defeated animation does.
#pragma once

#include "objects/character/VqPObjectAssetCharacter.h"

#include <string>

class VqModel;
class VqPInputController;

// Sets `name` of `model` as a dictionary {"value": text} would; fails the test when the
// model has no such attribute.
void setAttributeText(VqModel& model, const std::string& name, const std::string& text);

// A character of the input controller that, told to die, finishes (state 5) and leaves
// the controller at once.
class LeavingCharacter : public VqPObjectAssetCharacter {
public:
    // Autoreleased, and added to `controller`.
    static LeavingCharacter* createIn(VqPInputController* controller);

    void setState(int state) override;

private:
    explicit LeavingCharacter(VqPInputController* controller);

    VqPInputController* m_controller;
};
