// Keys sent to a real X window reach the player through OIS, while SDL, reading the same
// window on its own connection, still gets them too.
#include "desktop/VqGameInputListener.h"
#include "desktop/VqInputDevices.h"
#include "services/VqPInputController.h"

#include "director/CCDirector.h"
#include "director/CCScheduler.h"

#include "../services/InputControllerTestSupport.h"
#include "CleanRun.h"
#include "RecordingInputListener.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
// After gtest: it brings Xlib, whose macros None and Bool clash with gtest's names.
#include <SDL2/SDL_syswm.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Input = RecordedInput;

class InputGlueDisplayTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        if (!std::getenv("DISPLAY")) {
            GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        }
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Hidden, so the window never takes the focus: xdotool then sends the keys with
        // XSendEvent, which reaches every client of the window. To a focused window it
        // would inject them through XTEST, of which OIS sees only the releases.
        m_window = SDL_CreateWindow("input glue", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(m_window, &info)) << SDL_GetError();
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        m_windowId = info.info.x11.window;
    }

    void TearDown() override
    {
        if (m_window) {
            SDL_DestroyWindow(m_window);
        }
        SDL_Quit();
        CleanRunTest::TearDown();
    }

    void sendKeys(const std::string& keys) const
    {
        // xdotool complains on stderr that nothing has the focus; that is the point here.
        const std::string command =
            "xdotool key --window " + std::to_string(m_windowId) + " " + keys + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Runs frames (SDL events, then the scheduler) until `done` or a 10 s timeout.
    bool runFramesUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
                    m_sdlKeys.push_back({event.type, event.key.keysym.scancode});
                }
            }
            CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    struct SdlKey {
        Uint32 type;
        SDL_Scancode scancode;
        bool operator==(const SdlKey&) const = default;
    };

    SDL_Window* m_window = nullptr;
    unsigned long m_windowId = 0;
    std::vector<SdlKey> m_sdlKeys;
};

TEST_F(InputGlueDisplayTest, SentKeysReachTheListenerAndSdl)
{
    RecordingInputListener listener;
    VqInputDevices devices(m_windowId, listener, *CCDirector::sharedDirector()->getScheduler());
    ASSERT_TRUE(devices.hasKeyboard());

    sendKeys("a Left space");

    const std::vector<Input> expected{
        {Input::KeyPressed, OIS::KC_A, 'a'},     {Input::KeyReleased, OIS::KC_A, 0},
        {Input::KeyPressed, OIS::KC_LEFT, 0},    {Input::KeyReleased, OIS::KC_LEFT, 0},
        {Input::KeyPressed, OIS::KC_SPACE, ' '}, {Input::KeyReleased, OIS::KC_SPACE, 0},
    };
    const std::vector<SdlKey> expectedSdl{
        {SDL_KEYDOWN, SDL_SCANCODE_A},     {SDL_KEYUP, SDL_SCANCODE_A},
        {SDL_KEYDOWN, SDL_SCANCODE_LEFT},  {SDL_KEYUP, SDL_SCANCODE_LEFT},
        {SDL_KEYDOWN, SDL_SCANCODE_SPACE}, {SDL_KEYUP, SDL_SCANCODE_SPACE},
    };
    EXPECT_TRUE(runFramesUntil([&] {
        return listener.inputs.size() >= expected.size() && m_sdlKeys.size() >= expectedSdl.size();
    })) << "got " << listener.inputs.size() << " OIS and " << m_sdlKeys.size() << " SDL events";
    EXPECT_EQ(listener.inputs, expected);
    EXPECT_TRUE(m_sdlKeys == expectedSdl);
}

TEST_F(InputGlueDisplayTest, NoKeyArrivesOnceTheDevicesAreGone)
{
    RecordingInputListener listener;
    {
        VqInputDevices devices(m_windowId, listener, *CCDirector::sharedDirector()->getScheduler());
    }
    sendKeys("b");
    EXPECT_TRUE(runFramesUntil([&] { return m_sdlKeys.size() >= 2; }));
    EXPECT_TRUE(listener.inputs.empty()) << "the capture was unscheduled";
}

// Writes down its jumps and their ends, in order.
class JumpRecorder : public input_test::TestCharacter {
public:
    void jump() override { calls.push_back("jump"); }
    void endJump() override { calls.push_back("endJump"); }

    std::vector<std::string> calls;
};

TEST_F(InputGlueDisplayTest, ABoundKeyPressesAndReleasesItsAction)
{
    VqGameInputListener listener;
    VqInputDevices devices(m_windowId, listener, *CCDirector::sharedDirector()->getScheduler());
    ASSERT_TRUE(devices.hasKeyboard());
    auto* character = input_test::createAutoreleased<JumpRecorder>();
    VqPInputController::sharedController()->addCharacter(character);

    sendKeys("j");
    EXPECT_TRUE(runFramesUntil([&] { return character->calls.size() >= 2; }));
    EXPECT_EQ(character->calls, (std::vector<std::string>{"jump", "endJump"}));
}

} // namespace
