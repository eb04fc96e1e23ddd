// What the scenario tests know of the demo game (tools/demo): its screen keys, how long
// its load and screen swaps may take, and the steps every scenario on it starts with or
// keeps coming back to, built on the scenario harness's script, inputs and observations.
#pragma once

#include "ScenarioHarness.h"

#include <filesystem>
#include <functional>

namespace scenario {

// The demo's screens: the start menu, the game field, the heads-up screen over the
// field, its pause menu and its game-over menu.
constexpr char kMenuKey[] = "Menu";
constexpr char kFieldKey[] = "World";
constexpr char kHeadsUpKey[] = "UI";
constexpr char kPauseKey[] = "Pause";
constexpr char kGameOverKey[] = "GameOver";

// Frames the demo may take to load and show its start menu.
constexpr unsigned kLoadCap = 5000;
// Frames a navigation may take: a scene swap happens between frames.
constexpr unsigned kSwapCap = 30;
// The frames of the load, and so the random draws of the screens before the field, vary
// from run to run: the field starts from a seed of its own so its sections repeat.
constexpr unsigned kFieldSeed = 7;

// --- observations -----------------------------------------------------------------
// Whether the shown screen's "Key" is `key`.
bool shown(const char* key);
// The start menu, with no field behind it.
bool menuShown();
// A field with its character.
bool fieldRuns();
// The pause menu over a field that stands still.
bool pauseMenuShown();
// The heads-up screen over a field that runs.
bool headsUpShown();
// The field's first character, neither dying nor finished.
bool characterAlive();

// --- inputs ---------------------------------------------------------------------------
void killCharacters();
// Back from the field to the start menu as a "kBackToButton" naming it does.
void backToStartMenu();

// --- steps ----------------------------------------------------------------------------
// Waits for the start menu; frames run unpaced, so each waiting frame lets the loading
// thread have a millisecond.
Script& toStartMenu(Script& script);
// Seeds the field and clicks `button` on the start menu, then waits for the field.
Script& playFromMenu(Script& script, const char* button = "Play");

// Runs the whole start-up road on the demo in `game` with paced frames (twenty seconds at
// the most): clicks "Play" on the start menu and calls `inField` once, in the field's
// `fieldFrame`th frame. Answers the road's status, should the run end by itself.
int playIntoTheField(const std::filesystem::path& game, unsigned fieldFrame, const std::function<void()>& inField);

} // namespace scenario
