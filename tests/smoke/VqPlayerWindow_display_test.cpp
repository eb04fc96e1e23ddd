// The shipped VqPlayer in a real window on the demo game packed at test time, played
// from the keyboard as a person plays it: keys typed through XTEST into the window that
// holds the focus, on a display of the test's own, once bare and once under a window
// manager (openbox), then closed through the window manager's close message. Also the
// demo with a world whose camera and streaming values once hung the field's opening.
#include "LogLines.h"
#include "OwnXServer.h"
#include "StartupScenario.h"
#include "TempDir.h"
#include "VqPackRunner.h"
#include "XTestKeyboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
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

// The demo played with Enter, its world given values that once kept the field's opening
// streaming for minutes (a game speed far past the sections' widths, a character and an
// object frame 1e30 away) and a camera smoothing that swings the camera off to NaN.
std::string demoWithHostileWorld()
{
    nlohmann::json description = nlohmann::json::parse(demoPlayedWithEnter());
    nlohmann::json& models = description["models"];
    const auto floatValue = [](float value) { return nlohmann::json{{"type", "float"}, {"value", value}}; };
    nlohmann::json& world = models["VqModelScreenScene"][0];
    world["attributes"]["Camera Smooth"] = floatValue(2.5f);
    world["attributes"]["Object Frame Rect"] = {{"type", "rect"}, {"value", {-1e30, -1e30, -1e30, -1e30}}};
    constexpr int kForcedMovementId = 900;
    models["VqModelComponentForcedMovement"] = {
        {{"id", kForcedMovementId},
         {"attributes", {{"Froce Min", floatValue(10000.0f)}, {"Force Max", floatValue(10000.0f)}}}}};
    world["children"].push_back(kForcedMovementId);
    models["VqModelObjectAssetCharacter"][0]["attributes"]["Position"] = {{"type", "point"},
                                                                            {"value", {1e30, 1e30}}};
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

bool onPath(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

bool pollUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// True once a window manager has announced itself on the display's root window.
bool windowManagerRunning()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    bool running = false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &remaining, &data) == Success) {
        running = count > 0;
        XFree(data);
    }
    XCloseDisplay(display);
    return running;
}

// An X server of the test's own (Xvfb, 1280 x 1024), with openbox on it when asked, made
// the process's DISPLAY for as long as it lives: whatever the test does, no window
// manager is left on a display other tests use.
class TestDisplay {
public:
    explicit TestDisplay(bool withWindowManager)
    {
        if (const char* display = std::getenv("DISPLAY")) {
            m_oldDisplay = display;
        }
        if (m_server.display().empty()) {
            return;
        }
        ::setenv("DISPLAY", m_server.display().c_str(), 1);
        if (withWindowManager) {
            m_windowManager = spawnQuiet({"openbox", "--sm-disable"});
            if (m_windowManager < 0 || !pollUntil(windowManagerRunning)) {
                return;
            }
        }
        m_ready = true;
    }
    ~TestDisplay()
    {
        stopSpawned(m_windowManager);
        if (m_oldDisplay) {
            ::setenv("DISPLAY", m_oldDisplay->c_str(), 1);
        } else {
            ::unsetenv("DISPLAY");
        }
    }
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    bool ready() const { return m_ready; }

private:
    std::optional<std::string> m_oldDisplay;
    OwnXServer m_server;
    pid_t m_windowManager = -1;
    bool m_ready = false;
};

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
        return pollUntil([&] { return err().find(line) != std::string::npos; });
    }

    // The exit status, or -1 when the process did not end by itself in time.
    int waitForExit()
    {
        int status = 0;
        if (!pollUntil([&] { return ::waitpid(m_pid, &status, WNOHANG) != 0; })) {
            return -1;
        }
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    fs::path m_out;
    fs::path m_err;
    pid_t m_pid = -1;
};

std::size_t occurrences(const std::string& text, const std::string& line)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) {
        ++count;
    }
    return count;
}

// VqPlayer started on a game and found on the test's display, with the keyboard that
// types into it.
class PlayerOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* program : {"Xvfb", "xdotool", "openbox"}) {
            if (!onPath(program)) {
                GTEST_SKIP() << "no " << program << " (scripts/setup installs it)";
            }
        }
    }

    // The id of the window `player` shows; 0 when none shows in time.
    static unsigned long windowOf(const PlayerProcess& player)
    {
        const std::string found =
            commandOutput("timeout 20 xdotool search --sync --pid " + std::to_string(player.pid()) + " 2>/dev/null");
        return std::strtoul(found.c_str(), nullptr, 10);
    }

    // Finds `player`'s window and waits for its menu, then presses Enter on it. The shown
    // window has the focus, as on a desktop; the keys go wherever it is.
    static void pressEnterOnTheMenu(const PlayerProcess& player, XTestKeyboard& keyboard, unsigned long& window)
    {
        window = windowOf(player);
        ASSERT_NE(window, 0u) << player.err();
        ASSERT_TRUE(player.waitForLog("Screen On Enter: Menu")) << player.err();
        ASSERT_TRUE(keyboard.available());
        ASSERT_TRUE(pollUntil([&] { return keyboard.focusedWindow() == window; })) << "the window never got the focus";
        keyboard.tap("KP_Enter");
    }
};

// The parameter: whether a window manager runs on the display.
class PlayerWindow : public PlayerOnDisplay, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayerWindow, PlaysTheDemoFromTheKeyboardAndQuitsThroughTheWindow)
{
    const TestDisplay display(GetParam());
    ASSERT_TRUE(display.ready()) << "Xvfb" << (GetParam() ? " or openbox" : "") << " did not start";
    const ScopedDataHome dataHome;
    const startup_test::PackedGame game(demoPlayedWithEnter());
    const TempDir logs;
    PlayerProcess player(game.folder().game(), logs.path());
    ASSERT_GT(player.pid(), 0);
    XTestKeyboard keyboard;
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(pressEnterOnTheMenu(player, keyboard, window));
    ASSERT_TRUE(player.waitForLog("character created")) << player.err();
    ASSERT_TRUE(player.waitForLog("Scene On Enter: Meadow")) << player.err();
    const auto held = std::chrono::steady_clock::now();
    keyboard.press("Right");
    ASSERT_TRUE(player.waitForLog(" KeyPressed {205, Right}")) << player.err();
    keyboard.tap("j");
    ASSERT_TRUE(player.waitForLog(" KeyPressed {36, j}")) << player.err();
    std::this_thread::sleep_until(held + 2s);
    keyboard.release("Right");
    ASSERT_TRUE(player.waitForLog("KeyReleased {Right}")) << player.err();
    keyboard.tap("Escape");
    ASSERT_TRUE(player.waitForLog("Screen On Enter: Pause")) << player.err();
    requestClose(window);

    EXPECT_EQ(player.waitForExit(), 0) << player.err();
    EXPECT_EQ(player.out(), "Steam Started: %b0");
    const std::string err = player.err();
    const auto positions = positionsInOrder(
        err, {"[VqServices] Screen On Enter: Unknown", "[VqServices] Screen On Exit: Unknown",
              "[VqServices] Screen On Enter: Menu", " KeyPressed {156, KP_Enter}", "[VqServices] Screen On Exit: Menu",
              "[World] ShowAds", "character created", "[VqServices] Scene On Enter: Meadow",
              " KeyPressed {205, Right}", " KeyPressed {36, j}", "KeyReleased {j}", "KeyReleased {Right}",
              " KeyPressed {1, Escape}", "[VqPScreenScene] - key back clicked", "Screen On Enter: Pause",
              "[VqPSettingsController] - save complete", "VqPScreenScene - deallocated"});
    for (std::size_t i = 0; i < positions.size(); ++i) {
        EXPECT_NE(positions[i], std::string::npos) << "line " << i << " missing or out of order:\n" << err;
    }
    // Held for two seconds, Right repeats all the while; each key counts once.
    EXPECT_EQ(occurrences(err, " KeyPressed {205, Right}"), 1u) << err;
    EXPECT_EQ(occurrences(err, "key back clicked"), 1u) << err;
    // The field's run: its best distance in the world's and the global score records,
    // and the world's checkpoint record.
    const std::string store = vqpack::readText(startup_test::demoStoreFile());
    const std::string scores = "key=\"VqP_Scores\" type=\"string\" value=\"World:";
    const std::size_t worldScore = store.find(scores);
    ASSERT_NE(worldScore, std::string::npos) << store;
    EXPECT_GT(std::strtod(store.c_str() + worldScore + scores.size(), nullptr), 0.0) << "no distance:\n" << store;
    EXPECT_NE(store.find(";&lt;vqp_score_global>:", worldScore), std::string::npos) << store;
    EXPECT_NE(store.find("key=\"PVq_Checkpoints\" type=\"string\" value=\"World:"), std::string::npos) << store;
}

// The field opens within the patience, plays on and answers the close message.
TEST_F(PlayerOnDisplay, AWorldOfHostileCameraAndStreamingValuesOpensAndQuitsThroughTheWindow)
{
    const TestDisplay display(false);
    ASSERT_TRUE(display.ready()) << "Xvfb did not start";
    const ScopedDataHome dataHome;
    const startup_test::PackedGame game(demoWithHostileWorld());
    const TempDir logs;
    PlayerProcess player(game.folder().game(), logs.path());
    ASSERT_GT(player.pid(), 0);
    XTestKeyboard keyboard;
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(pressEnterOnTheMenu(player, keyboard, window));
    ASSERT_TRUE(player.waitForLog("[VqPScreenScene] sections stopped short")) << player.err();
    // A second of play on the field before the close.
    std::this_thread::sleep_for(1s);
    requestClose(window);

    EXPECT_EQ(player.waitForExit(), 0) << player.err();
    EXPECT_EQ(player.out(), "Steam Started: %b0");
    const std::string err = player.err();
    for (const char* line :
         {"\"Camera Smooth\" of 'World' is 2.5; 1 is used",
          "\"Object Frame Rect\" of 'World' is {(-1e+30, -1e+30), (-1e+30, -1e+30)}; {(-100, -100), (-100, -100)} is used",
          "VqPScreenScene - deallocated"}) {
        EXPECT_NE(err.find(line), std::string::npos) << line << "\n" << err;
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, PlayerWindow, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "UnderOpenbox" : "WithoutAWindowManager";
                         });

} // namespace
