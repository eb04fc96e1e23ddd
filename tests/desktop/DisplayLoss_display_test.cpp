// The X server dying under a game being played: the player saves what changed since the
// last save point, reports the loss on standard error and ends with status 1, without an
// abort. The game runs in a child process on an X server of its own, which the child
// kills in the middle of the field.
#include "ChildProcess.h"
#include "DemoScript.h"
#include "VqPackRunner.h"

#include "desktop/VqDisplayLoss.h"
#include "services/VqPSettingsController.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

extern char** environ;

namespace {

using namespace scenario;
using namespace std::chrono_literals;

constexpr int kServerStartMs = 10000;

// An Xvfb server of the test's own on a free display number, killed with the test.
class OwnXServer {
public:
    OwnXServer()
    {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            return;
        }
        const std::string fd = std::to_string(pipeFds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                              nullptr};
        if (::posix_spawnp(&m_pid, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            m_pid = -1;
        }
        ::close(pipeFds[1]);
        m_display = readDisplayNumber(pipeFds[0]);
        ::close(pipeFds[0]);
    }
    ~OwnXServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    pid_t pid() const { return m_pid; }
    // ":<number>", or empty when the server did not start.
    std::string display() const { return m_display ? ":" + std::to_string(*m_display) : std::string(); }

private:
    // Xvfb writes its display number, then a line feed, once it accepts connections.
    static std::optional<int> readDisplayNumber(int fd)
    {
        std::string text;
        pollfd ready{fd, POLLIN, 0};
        char c = 0;
        while (::poll(&ready, 1, kServerStartMs) == 1 && ::read(fd, &c, 1) == 1 && c != '\n') {
            text += c;
        }
        return c == '\n' && !text.empty() ? std::optional<int>(std::stoi(text)) : std::nullopt;
    }

    pid_t m_pid = -1;
    std::optional<int> m_display;
};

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
