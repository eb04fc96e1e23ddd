// The shipped VqPlayer in a real window on the demo game packed at test time: keys sent
// to its window as X events, closed through the window manager's close message, as a
// person would play and quit. Needs an X display (Xvfb) and xdotool.
#include "StartupScenario.h"
#include "TempDir.h"
#include "VqPackRunner.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kPatience = 20s;
// The editor's code of the keypad's Enter: the main Return key has none.
constexpr int kEnterKey = 0x01000005;

// The demo with its "Play" button on the keypad's Enter, since a menu answers keys only
// through its buttons' "Keyboard Key".
std::string demoPlayedWithEnter()
{
    nlohmann::json description = nlohmann::json::parse(startup_test::demoDescription());
    for (nlohmann::json& button : description["models"]["VqModelObjectButton"]) {
        if (button["attributes"]["Name"] == "Play") {
            button["attributes"]["Keyboard Key"] = {{"type", "key"}, {"value", kEnterKey}};
        }
    }
    return description.dump();
}

// Output of a shell command.
std::string commandOutput(const std::string& command)
{
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            text += buffer;
        }
        ::pclose(pipe);
    }
    return text;
}

bool xdotool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

// Sends the close message a window manager sends when the window's close button is
// clicked (xdotool's windowclose destroys the window under SDL instead).
void requestClose(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
}

unsigned long rootWindow()
{
    Display* display = XOpenDisplay(nullptr);
    const unsigned long root = display != nullptr ? DefaultRootWindow(display) : 0;
    if (display != nullptr) {
        XCloseDisplay(display);
    }
    return root;
}

// VqPlayer run from the game's folder with its output in files, as a player starts it.
class PlayerProcess {
public:
    PlayerProcess(const fs::path& gameFolder, const fs::path& logs) : m_out(logs / "out"), m_err(logs / "err")
    {
        const std::string command = "cd " + vqpack::quoted(gameFolder.string()) + " && SDL_AUDIODRIVER=dummy exec " +
                                    vqpack::quoted(VQ_BINARY_DIR "/player/VqPlayer") + " >" +
                                    vqpack::quoted(m_out.string()) + " 2>" + vqpack::quoted(m_err.string());
        const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        if (::posix_spawn(&m_pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            m_pid = -1;
        }
    }
    ~PlayerProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    pid_t pid() const { return m_pid; }
    std::string out() const { return vqpack::readText(m_out); }
    std::string err() const { return vqpack::readText(m_err); }

    // Waits until standard error holds `line`.
    bool waitForLog(const std::string& line) const
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (err().find(line) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

    // The exit status, or -1 when the process did not end by itself in time.
    int waitForExit()
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        int status = 0;
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                return -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    fs::path m_out;
    fs::path m_err;
    pid_t m_pid = -1;
};

std::vector<std::size_t> positionsInOrder(const std::string& text, const std::vector<std::string>& lines)
{
    std::vector<std::size_t> positions;
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t at = text.find(line, from);
        positions.push_back(at);
        from = at == std::string::npos ? from : at + line.size();
    }
    return positions;
}

class PlayerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display";
        }
        if (!xdotool("version")) {
            GTEST_SKIP() << "no xdotool";
        }
    }
};

TEST_F(PlayerWindow, PlaysTheDemoWithKeysAndQuitsThroughTheWindow)
{
    const ScopedDataHome dataHome;
    const startup_test::PackedGame game(demoPlayedWithEnter());
    const TempDir logs;
    PlayerProcess player(game.folder().game(), logs.path());
    ASSERT_GT(player.pid(), 0);
    const std::string found =
        commandOutput("timeout 20 xdotool search --sync --pid " + std::to_string(player.pid()) + " 2>/dev/null");
    const unsigned long window = std::strtoul(found.c_str(), nullptr, 10);
    ASSERT_NE(window, 0u) << player.err();
    ASSERT_TRUE(player.waitForLog("Screen On Enter: Menu")) << player.err();

    // With no window manager the shown window holds the focus, and xdotool would then
    // type through XTEST, whose presses the input library never sees.
    ASSERT_TRUE(xdotool("windowfocus " + std::to_string(rootWindow())));
    const std::string target = " --window " + std::to_string(window) + " ";
    ASSERT_TRUE(xdotool("key" + target + "KP_Enter"));
    ASSERT_TRUE(player.waitForLog("character created")) << player.err();
    ASSERT_TRUE(xdotool("keydown" + target + "Right"));
    ASSERT_TRUE(xdotool("key" + target + "j"));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(xdotool("keyup" + target + "Right"));
    ASSERT_TRUE(player.waitForLog("KeyReleased {Right}")) << player.err();
    requestClose(window);

    EXPECT_EQ(player.waitForExit(), 0) << player.err();
    EXPECT_EQ(player.out(), "Steam Started: %b0");
    const std::string err = player.err();
    const auto positions = positionsInOrder(
        err, {"[VqServices] Screen On Enter: Unknown", "[VqServices] Screen On Exit: Unknown",
              "[VqServices] Screen On Enter: Menu", "KeyPressed {156, KP_Enter}", "[VqServices] Screen On Exit: Menu",
              "[World] ShowAds", "character created", "[VqServices] Scene On Enter: Meadow",
              "KeyPressed {205, Right}", "KeyPressed {36, j}", "KeyReleased {Right}",
              "[VqPSettingsController] - save complete", "VqPScreenScene - deallocated"});
    for (std::size_t i = 0; i < positions.size(); ++i) {
        EXPECT_NE(positions[i], std::string::npos) << "line " << i << " missing or out of order:\n" << err;
    }
    // The field's run: its distance in the world's and the global score records, and
    // the world's checkpoint record.
    const std::string store = vqpack::readText(startup_test::demoStoreFile());
    const std::string scores = "key=\"VqP_Scores\" type=\"string\" value=\"World:";
    const std::size_t worldScore = store.find(scores);
    ASSERT_NE(worldScore, std::string::npos) << store;
    EXPECT_GT(std::strtod(store.c_str() + worldScore + scores.size(), nullptr), 0.0) << "no distance:\n" << store;
    EXPECT_NE(store.find(";&lt;vqp_score_global>:", worldScore), std::string::npos) << store;
    EXPECT_NE(store.find("key=\"PVq_Checkpoints\" type=\"string\" value=\"World:"), std::string::npos) << store;
}

} // namespace
