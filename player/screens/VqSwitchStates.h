// The switch buttons' program-wide on/off states, by switch-button model id. A switch
// button takes its state from here when it is built and stores each change; a move
// component with "Forced Switch Button" toggles every entry. Restarts, game over and
// screen changes empty it (clearSwitchStates): every switch starts on again.
#pragma once

#include <cstdint>
#include <map>

using SwitchStateTable = std::map<std::uint32_t, bool>;

SwitchStateTable& switchStates();
