// Scenario harness: scripts of steps played on the real start-up road (the demo packed at
// test time, headless, one frame of kFrameTime per run-loop pass). A script is a queue of
// steps the per-frame hook works through: actions, a number of frames, or a condition
// waited for within a frame cap. Every frame the invariants of the game field are checked;
// the first broken one, or a cap run out, fails the test with its frame and closes the
// window. Inputs and observations reach the player the way its own code does.
#pragma once

#include "StartupScenario.h"
#include "TempDir.h"

#include <ois/OISKeyboard.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCNode;
class VqPObjectAssetCharacter;
class VqPObjectButton;
class VqPScreen;
class VqPScreenScene;
struct CCPoint;

namespace scenario {

using startup_test::ScenarioRun;
using startup_test::runningScreen;
using startup_test::runningScreenKey;
using startup_test::screenKey;

class Script {
public:
    // Runs `action` at the next frame the script reaches it; later steps go on in the
    // same frame.
    Script& then(std::function<void()> action);
    // Lets `count` frames run.
    Script& frames(unsigned count);
    // Waits until `condition` holds, at most `cap` frames; running out names `what`.
    Script& until(std::string what, std::function<bool()> condition, unsigned cap);
    // Calls `each` on every frame of `count` frames (a held input, a sampled value).
    Script& during(unsigned count, std::function<void(unsigned)> each);

    // Works the script for frame `frame`; false once it is done or has failed.
    bool advance(unsigned frame);
    // The most frames the whole script can take.
    unsigned frameCap() const { return m_frameCap; }
    // What ran out, and at which frame; empty while nothing did.
    const std::string& failure() const { return m_failure; }

private:
    struct Step {
        std::string what;
        // Called each frame with the frames spent in the step; true when it is done.
        std::function<bool(unsigned)> done;
        unsigned cap;
        // An action step: no frame of its own.
        bool immediate;
    };
    Script& add(Step step);
    std::deque<Step> m_steps;
    unsigned m_stepStart = 0;
    bool m_started = false;
    unsigned m_frameCap = 0;
    std::string m_failure;
};

// Plays `script` on `game` and closes the window when the script ends, or when it or an
// invariant fails (the failure is reported to gtest). The run's status and captured texts.
// `loadStepDelay` slows the load so its screen stays for frames.
ScenarioRun play(const GameFolder& game, Script& script, std::chrono::milliseconds loadStepDelay = {});

// --- observations -----------------------------------------------------------------
// The game field of the running scene; none in menus.
VqPScreenScene* field();
// The screen the player sees: the field's overlay, else the running menu; may be none.
VqPScreen* shownScreen();
// The "Key" of shownScreen(); empty without one.
std::string shownScreenKey();
// Whether some node under the shown screen, at any depth, satisfies `test`.
bool shownScreenHolds(const std::function<bool(CCNode&)>& test);
// The field's characters (the input controller's), and the first; none without a field.
std::size_t characterCount();
VqPObjectAssetCharacter* firstCharacter();
// Bodies and joints of the field's physics world; 0 without a field.
int bodyCount();
int jointCount();
// Bodies owned by an object (user data set).
int ownedBodyCount();
// Every node under the field's world layer, at any depth; 0 without a field.
int worldNodeCount();
// Objects directly under the world layer with any of `typeFlags` in their flag word.
int worldObjectCount(int typeFlags);
// What breaks the field's invariants now; empty when they hold (or there is no field).
std::string brokenInvariant();
// The demo's store file as it is on disk once the flushed writes are done (empty when
// missing).
std::string storeText();

// --- inputs ---------------------------------------------------------------------------
// Game actions 1 to 16 on the field's input controller.
void pressAction(int action);
void releaseAction(int action);
// Keypad codes and the back key through the director's keypad dispatcher.
void keyDown(int code);
void keyUp(int code);
void backKey();
// The buttons with a model under the shown screen, at any depth, in tree order.
std::vector<VqPObjectButton*> shownButtons();
// The first button of the shown screen whose action key is `key`, else the first whose
// model is named `key`; none without one.
VqPObjectButton* findButton(const std::string& key);
// Clicks it: selected, unselected, activate. False when there is no such button.
bool click(const std::string& key);
// Keyboard keys through the road's input listener, as the devices hand them on; only
// while a script plays.
void pressKey(OIS::KeyCode key);
void releaseKey(OIS::KeyCode key);
// A touch at `point` (view coordinates), begun and ended.
void touch(const CCPoint& point);
// What a "kBackToButton" naming the menu `key` does once its screen has closed: no
// level section held and the screens of `key` on the director. The count setScreens
// gives: 0 when `key` names no menu, and then nothing is replaced.
int backToMenu(const std::string& key);

// A clean, headless run per test with its own store and kScenarioSeed.
class ScenarioTest : public startup_test::StartupTest {
protected:
    void SetUp() override;

    // The demo as it stands, with `edit` applied to its description on the first call,
    // packed once per test.
    const GameFolder& demo(const std::function<void(std::string&)>& edit = {});

private:
    std::unique_ptr<ScopedDataHome> m_dataHome;
    std::unique_ptr<startup_test::PackedGame> m_demo;
};

// The "Key" of the player's loading screen.
constexpr char kLoadingKey[] = "VqPScreenStart";
// The random seed every scenario starts from, so section choices and highlight moves
// repeat.
constexpr unsigned kScenarioSeed = 29;

} // namespace scenario
