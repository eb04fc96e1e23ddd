// The X server dying under a game being played: the player saves what changed since the
// last save point, reports the loss on standard error and ends with status 1, without an
// abort. The game runs in a child process on an X server of its own, which the child
// kills in the middle of the field.
#include "ChildProcess.h"
#include "DemoScript.h"
#include "OwnXServer.h"
#include "VqPackRunner.h"

#include "desktop/VqDisplayLoss.h"
#include "services/VqPSettingsController.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using namespace scenario;
using namespace std::chrono_literals;

constexpr unsigned int kFieldFrames = 30;

// Plays the demo on `server`; some frames into the field it mutes the music (not saved
// yet) and kills the server. The road's status, should the run end by itself.
int killTheServerInTheField(const GameFolder& game, const OwnXServer& server)
{
    ::setenv("DISPLAY", server.display().c_str(), 1);
    return playIntoTheField(game.game(), kFieldFrames, [&server] {
        VqPSettingsController::sharedInstance()->setMusicMuted(true);
        ::kill(server.pid(), SIGKILL);
        // The next frame's calls find the connection gone.
        std::this_thread::sleep_for(200ms);
    });
}

using DisplayLoss = startup_test::StartupTest;

TEST_F(DisplayLoss, SavesReportsAndEndsWithStatusOne)
{
    const startup_test::PackedGame game(startup_test::demoDescription());
    const OwnXServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";

    const ChildOutcome child = runInChild([&] { return killTheServerInTheField(game.folder(), server); }, 60s);

    EXPECT_TRUE(child.exited) << "ended by signal " << child.status << ":\n" << child.err;
    EXPECT_EQ(child.status, 1) << child.err;
    EXPECT_NE(child.err.find(DisplayLossHandler::kReport), std::string::npos) << child.err;
    EXPECT_EQ(child.err.find("terminate called"), std::string::npos) << child.err;
    const std::string store = vqpack::readText(startup_test::demoStoreFile());
    EXPECT_NE(store.find(R"(<entry key="VqP_muteBackgroundSound" type="bool" value="true" />)"), std::string::npos)
        << store;
}

} // namespace
