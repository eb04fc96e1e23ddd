// A process ended by exit() in the middle of a game, as Xlib's own handler ends it when
// the display goes: the static objects are torn down with the game field, the models and
// the store still alive, in whatever order the runtime picks, and the process must still
// end with the status exit() was given.
#include "ChildProcess.h"
#include "DemoScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace scenario;
using namespace std::chrono_literals;

bool g_endingMidGame = false;

} // namespace

// The child ends in the middle of a game on purpose: what is alive then is no leak.
extern "C" int __lsan_is_turned_off()
{
    return g_endingMidGame ? 1 : 0;
}

namespace {

constexpr int kExitStatus = 7;
constexpr unsigned int kFieldFrames = 30;

// Plays the demo from its start menu and calls exit from inside a frame of the field.
int exitInTheField(const GameFolder& game)
{
    return playIntoTheField(game.game(), kFieldFrames, [] {
        g_endingMidGame = true;
        std::exit(kExitStatus);
    });
}

using ExitMidGame = startup_test::StartupTest;

TEST_F(ExitMidGame, EndsWithTheStatusOfTheExitAndNoAbort)
{
    const startup_test::PackedGame game(startup_test::demoDescription());
    const ChildOutcome child = runInChild([&] { return exitInTheField(game.folder()); }, 60s);

    EXPECT_TRUE(child.exited) << "ended by signal " << child.status << ":\n" << child.err;
    EXPECT_EQ(child.status, kExitStatus) << child.err;
}

} // namespace
