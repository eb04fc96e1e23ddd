// A VqInputListener that writes down every call, in order, for tests of the input glue.
#pragma once

#include "desktop/VqInputListener.h"

#include <ostream>
#include <vector>

struct RecordedInput {
    enum Kind { KeyPressed, KeyReleased, ButtonPressed, ButtonReleased, AxisMoved };
    Kind kind;
    int code;   // key, button or axis
    int detail; // the typed character of a key, the value of an axis, 0 for buttons

    bool operator==(const RecordedInput&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RecordedInput& input);

class RecordingInputListener : public VqInputListener {
public:
    std::vector<RecordedInput> inputs;

    void keyPressed(OIS::KeyCode key, unsigned int text) override { add(RecordedInput::KeyPressed, key, text); }
    void keyReleased(OIS::KeyCode key, unsigned int text) override { add(RecordedInput::KeyReleased, key, text); }
    void gamepadButtonPressed(int button) override { add(RecordedInput::ButtonPressed, button, 0); }
    void gamepadButtonReleased(int button) override { add(RecordedInput::ButtonReleased, button, 0); }
    void gamepadAxisMoved(int value, int axis) override { add(RecordedInput::AxisMoved, axis, value); }

private:
    void add(RecordedInput::Kind kind, int code, int detail) { inputs.push_back({kind, code, detail}); }
};
