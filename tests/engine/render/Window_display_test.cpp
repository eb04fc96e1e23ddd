/*
 * Exercises the SDL window behind the view through the RenderTest fixture. It covers how
 * resolution policies place design points in window pixels and how clicks map back to them, the
 * window title and fullscreen, posted messages and the window-procedure hook, the keyboard hook,
 * icons read from .ico data, and how the run loop reacts to minimising. Tests build synthetic SDL
 * events, push them onto SDL's queue and drain them with view->pollEvents, which hands them to the
 * touch, keypad and hook handlers. The push helper polls straight after each event, so effects can
 * be checked at once. Local handlers registered on the director's dispatchers or on the view are
 * removed before their test ends.
 */
#include "RenderTestSupport.h"

#include "dispatch/CCKeypadDelegate.h"
#include "dispatch/CCKeypadDispatcher.h"
#include "dispatch/CCTouch.h"
#include "dispatch/CCTouchDispatcher.h"
#include "draw/CCDrawingPrimitives.h"
#include "platform/CCApplication.h"

#include <SDL.h>

#include <optional>
#include <tuple>
#include <vector>

namespace {

// Sizes in window pixels. The design is square, so the extra width is the space that each policy
// handles differently.
constexpr int kFrameWidth = 300;
constexpr int kFrameHeight = 200;
constexpr float kDesignSide = 200;

// Design points that the policy tests mark and touch.
const CCPoint kMarks[] = {CCPoint(20, 100), CCPoint(180, 100), CCPoint(100, 20), CCPoint(100, 180)};

// Small red squares around the marks, in design points.
class MarksNode : public CCNode {
public:
    void draw() override
    {
        // Each square is 6 design points wide, which is at most 9 px at the largest scale of 1.5.
        // A pixel 9 px right of a mark's centre therefore always falls outside it.
        for (const CCPoint& mark : kMarks) {
            ccDrawSolidRect(mark - CCPoint(3, 3), mark + CCPoint(3, 3), ccc4f(1, 0, 0, 1));
        }
    }
};

// Claims every touch and keeps where each began, in GL coordinates.
class TouchRecorder : public CCTouchDelegate {
public:
    std::vector<CCPoint> began;
    // Returning true claims the touch, so the recorder always sees the begin of each click.
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override
    {
        began.push_back(touch->getLocation());
        return true;
    }
};

class BackKeyCounter : public CCKeypadDelegate {
public:
    int backClicks = 0;
    void keyBackClicked() override { ++backClicks; }
};

class WindowTest : public RenderTest {
protected:
    Uint32 windowId() const { return SDL_GetWindowID(view->getWindow()); }

    // Polling right after the push dispatches the event before the caller continues.
    void push(SDL_Event event) const
    {
        SDL_PushEvent(&event);
        view->pollEvents();
    }

    // A left click at window pixel (x, y), counted from the lower left.
    void click(int x, int y) const
    {
        SDL_Event event{};
        event.button.windowID = windowId();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        // SDL counts y from the top, so in a 200 px tall window y 100 becomes SDL row 99.
        event.button.y = kFrameHeight - 1 - y;
        event.type = SDL_MOUSEBUTTONDOWN;
        push(event);
        event.type = SDL_MOUSEBUTTONUP;
        push(event);
    }

    void key(SDL_Keycode code, bool repeat) const
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = windowId();
        event.key.keysym.sym = code;
        event.key.repeat = repeat ? 1 : 0;
        push(event);
    }

    // Polls window events until `done` holds or five seconds pass.
    bool pollUntil(const std::function<bool()>& done) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // done() is checked again on return, so a condition that becomes true just at the deadline
        // still counts as met.
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            view->pollEvents();
        }
        return done();
    }
};

struct PolicyCase {
    const char* name;
    ResolutionPolicy policy;
    // Where each mark lands in the window (pixels from the lower left); none when cut off.
    std::optional<CCPoint> window[4];
};

// Worked for the mark at (20, 100): exact fit scales x by 1.5 and y by 1, giving (30, 100). Show
// all scales both axes by 1 and centres the 200 px design 50 px into the 300 px width, giving (70,
// 100). No border scales both axes by 1.5, making the design 300 tall and pushing y 20 and 180
// outside the window. Fixed width scales by 1.5 and puts y 180 at 270, past the top.
TEST_F(WindowTest, PoliciesPutDesignPointsWhereTheyShowAndTouchesFindThemAgain)
{
    // A 300 x 200 window showing a 200 x 200 design, worked out by hand.
    const PolicyCase cases[] = {
        {"exact fit", kResolutionExactFit, {CCPoint(30, 100), CCPoint(270, 100), CCPoint(150, 20), CCPoint(150, 180)}},
        {"no border", kResolutionNoBorder, {CCPoint(30, 100), CCPoint(270, 100), std::nullopt, std::nullopt}},
        {"show all", kResolutionShowAll, {CCPoint(70, 100), CCPoint(230, 100), CCPoint(150, 20), CCPoint(150, 180)}},
        {"fixed height", kResolutionFixedHeight, {CCPoint(20, 100), CCPoint(180, 100), CCPoint(100, 20), CCPoint(100, 180)}},
        {"fixed width", kResolutionFixedWidth, {CCPoint(30, 150), CCPoint(270, 150), CCPoint(150, 30), std::nullopt}},
        {"none chosen", kResolutionUnKnown, {CCPoint(70, 100), CCPoint(230, 100), CCPoint(150, 20), CCPoint(150, 180)}},
    };
    scene->addChild(new MarksNode());
    TouchRecorder touches;
    // Registered at priority 0 with swallowing on. The recorder is a local, so it is removed at
    // the end of the test.
    director()->getTouchDispatcher()->addTargetedDelegate(&touches, 0, true);
    for (const PolicyCase& c : cases) {
        // Every case reconfigures the same window, so the marks node and the touch delegate carry
        // over from case to case.
        setWindow(kFrameWidth, kFrameHeight, kDesignSide, kDesignSide, c.policy);
        const CCFrameImage frame = drawFrame();
        ASSERT_EQ(frame.getWidth(), static_cast<unsigned int>(kFrameWidth)) << c.name;
        for (size_t i = 0; i < 4; ++i) {
            // Marks that a policy cuts off are neither drawn nor clickable, so they are skipped.
            if (!c.window[i]) {
                continue;
            }
            const int x = static_cast<int>(c.window[i]->x);
            const int y = static_cast<int>(c.window[i]->y);
            // Frame rows count from the top, so y is flipped as in click: y 100 reads row 99.
            const ccColor4B marked = frame.pixelAt(static_cast<unsigned int>(x), static_cast<unsigned int>(kFrameHeight - 1 - y));
            const ccColor4B beside = frame.pixelAt(static_cast<unsigned int>(x + 9), static_cast<unsigned int>(kFrameHeight - 1 - y));
            EXPECT_PRED2(closeColor, marked, ccc4(255, 0, 0, 255)) << c.name << ", mark " << i << ": " << describe(marked);
            EXPECT_PRED2(closeColor, beside, ccc4(0, 0, 0, 255)) << c.name << ", beside mark " << i;

            // Cleared for each mark so that the size check counts only this click.
            touches.began.clear();
            click(x, y);
            ASSERT_EQ(touches.began.size(), 1u) << c.name;
            // One point of slack allows for rounding through scales such as 1.5.
            EXPECT_NEAR(touches.began[0].x, kMarks[i].x, 1.0f) << c.name << ", mark " << i;
            EXPECT_NEAR(touches.began[0].y, kMarks[i].y, 1.0f) << c.name << ", mark " << i;
        }
    }
    director()->getTouchDispatcher()->removeDelegate(&touches);
}

TEST_F(WindowTest, TheWindowShowsTheViewNameAndHasAnX11Window)
{
    view->setViewName("Drawing test");
    EXPECT_STREQ(SDL_GetWindowTitle(view->getWindow()), "Drawing test");
    EXPECT_NE(view->getX11WindowId(), 0ul);
    EXPECT_EQ(view->getDisplayBounds(), CCRect(0, 0, 1280, 1024)) << "xvfb-run's screen";
}

TEST_F(WindowTest, FullscreenFollowsTheWindowSizeAndTheFrameSizeTakesTheWindowBack)
{
    // Without a window manager (Xvfb) the window keeps its size when fullscreen; with
    // one it takes the display. Either way the frame size is the window's.
    const auto windowSize = [this] {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(view->getWindow(), &width, &height);
        return CCSize(static_cast<float>(width), static_cast<float>(height));
    };
    // A poll between the switch and the checks lets the view handle any window events the switch
    // produced.
    view->setFullscreen(true);
    view->pollEvents();
    EXPECT_TRUE(view->isFullscreen());
    EXPECT_EQ(view->getFrameSize(), windowSize());
    EXPECT_EQ(director()->getWinSize(), CCSize(256, 256)) << "the design size stays";

    view->setFullscreen(false);
    view->setFrameSize(400, 300);
    // The resize is polled for, because the window may not report the new size at once.
    EXPECT_TRUE(pollUntil([&] { return windowSize() == CCSize(400, 300); }));
    EXPECT_FALSE(view->isFullscreen());
    EXPECT_EQ(view->getFrameSize(), CCSize(400, 300));
}

TEST_F(WindowTest, PostedMessagesReachTheHookAndCloseEndsTheRunUnlessTheHookHandledIt)
{
    std::vector<std::tuple<unsigned int, uintptr_t, intptr_t>> seen;
    bool handleClose = true;
    // processed is set only for the close message, and only while handleClose is true. Every other
    // message is recorded and left unprocessed.
    view->setWndProc([&](unsigned int message, uintptr_t wParam, intptr_t lParam, bool& processed) {
        seen.emplace_back(message, wParam, lParam);
        processed = message == kCCMessageClose && handleClose;
    });

    // Two messages posted before one poll must both reach the hook, in posting order and with
    // their parameters intact.
    CCEGLView::postMessage(kCCMessageSwitchFullscreen, 1, 7);
    CCEGLView::postMessage(kCCMessageClose);
    view->pollEvents();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_tuple(kCCMessageSwitchFullscreen, uintptr_t{1}, intptr_t{7}));
    EXPECT_FALSE(director()->isEndRequested()) << "the hook handled the close";

    handleClose = false;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL_QUIT reaches the hook as kCCMessageClose. Left unprocessed this time, it requests the
    // end.
    push(quit);
    EXPECT_EQ(std::get<0>(seen.back()), kCCMessageClose) << "closing the window is the close message";
    EXPECT_TRUE(director()->isEndRequested());
    // Cleared because the hook captures this test's locals by reference.
    view->setWndProc(nullptr);
}

// The program says which key goes back (the player's keyboard listener does); were the
// engine to take Escape as well, one press would go back twice.
TEST_F(WindowTest, KeysReachTheKeyboardHookAsTheyCameAndTheEngineGivesThemNoMeaning)
{
    BackKeyCounter counter;
    director()->getKeypadDispatcher()->addDelegate(&counter);
    std::vector<std::tuple<int, bool>> heard;
    view->setKeyboardHook([&heard](const CCKeyboardEvent& event) {
        if (event.kind == CCKeyboardEvent::Kind::KeyDown) { // the window's focus may come and go too
            heard.emplace_back(event.keyCode, event.repeat);
        }
    });
    key(SDLK_ESCAPE, false);
    // The repeat flag must reach the hook unchanged.
    key(SDLK_ESCAPE, true);
    key(SDLK_a, false);
    view->setKeyboardHook(nullptr);
    // With the hook cleared, this Escape must not be added to heard, so heard keeps exactly three
    // entries.
    key(SDLK_ESCAPE, false);
    const std::vector<std::tuple<int, bool>> expected = {{SDLK_ESCAPE, false}, {SDLK_ESCAPE, true}, {SDLK_a, false}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(counter.backClicks, 0);
    director()->getKeypadDispatcher()->removeDelegate(&counter);
}

// A .ico file holding one 16 x 16 32-bit picture, the way icon editors write them.
std::string icoBytes()
{
    std::string ico;
    // Appends value in little-endian order, low byte first, using the given number of bytes.
    const auto put = [&ico](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            ico += static_cast<char>((value >> (8 * i)) & 0xff);
        }
    };
    // A 40-byte bitmap header, plus 16 x 16 pixels of 4 bytes each, plus a mask of 16 rows padded
    // to 4 bytes each: 40 + 1024 + 64 = 1128.
    const uint32_t imageBytes = 40 + 16 * 16 * 4 + 16 * 4;
    put(0, 2), put(1, 2), put(1, 2);                           // icon directory, one image
    put(16, 1), put(16, 1), put(0, 1), put(0, 1);              // 16 x 16, no palette
    // Offset 22 is where the bitmap starts: after the 6-byte directory and the one 16-byte entry.
    put(1, 2), put(32, 2), put(imageBytes, 4), put(22, 4);     // planes, bits, size, offset
    put(40, 4), put(16, 4), put(32, 4), put(1, 2), put(32, 2); // bitmap header (double height)
    put(0, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
    for (int i = 0; i < 16 * 16; ++i) {
        put(0xff2080ffu, 4); // BGRA
    }
    ico += std::string(16 * 4, '\0'); // transparency mask: all shown
    return ico;
}

TEST_F(WindowTest, TheIconComesFromAnIcoFileAndABadOneIsLogged)
{
    dir.write("icon.ico", icoBytes());
    dir.write("bad.ico", "not an icon");
    EXPECT_TRUE(view->setWindowIcon("icon.ico"));
    // A malformed file and a missing one must both fail and log the same message.
    for (const char* file : {"bad.ico", "missing.ico"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(view->setWindowIcon(file)) << file;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("no window icon"), std::string::npos) << file;
    }
}

// Runs frames with a fixed frame time; minimises the window at frame 3, which the
// background handler answers by restoring it, and closes at frame 6.
class MinimisingApplication : public CCApplication {
public:
    // Must be set before run(), because applicationDidFinishLaunching hands it to the director.
    CCEGLView* view = nullptr;
    unsigned int framesAtBackground = 0;
    unsigned int framesAtForeground = 0;
    int backgrounds = 0;
    int foregrounds = 0;

    bool applicationDidFinishLaunching() override
    {
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(view);
        director->setFixedDeltaTime(1.0f / 60.0f);
        director->runWithScene(CCScene::create());
        m_callback = CCDirector::addFrameCallback([this] { onFrame(); });
        return true;
    }
    // Pushing the restore from inside the background handler brings the window straight back. The
    // test expects that no frame is counted between the two handlers.
    void applicationDidEnterBackground() override
    {
        ++backgrounds;
        framesAtBackground = CCDirector::sharedDirector()->getTotalFrames();
        pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    }
    void applicationWillEnterForeground() override
    {
        ++foregrounds;
        framesAtForeground = CCDirector::sharedDirector()->getTotalFrames();
    }
    ~MinimisingApplication() override { CCDirector::removeFrameCallback(m_callback); }

private:
    void onFrame()
    {
        // Keyed on the director's frame total: minimise at frame 3 and close at frame 6.
        const unsigned int frame = CCDirector::sharedDirector()->getTotalFrames();
        if (frame == 3) {
            pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        } else if (frame == 6) {
            CCEGLView::postMessage(kCCMessageClose);
        }
    }
    void pushWindowEvent(SDL_WindowEventID id) const
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        // Carries this window's id, as every synthetic event in these tests does.
        event.window.windowID = SDL_GetWindowID(view->getWindow());
        event.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&event);
    }

    unsigned int m_callback = 0;
};

TEST_F(WindowTest, TheRunLoopPausesFramesWhileMinimisedAndClosesTheWindowAtTheEnd)
{
    // The fixture's director is ended and given one loop pass before the application starts its
    // own scene on it.
    director()->end();
    director()->mainLoop();
    MinimisingApplication application;
    application.view = view;
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(application.backgrounds, 1);
    EXPECT_EQ(application.foregrounds, 1);
    EXPECT_EQ(application.framesAtForeground, application.framesAtBackground) << "no frame while minimised";
    EXPECT_FALSE(view->hasWindow());
}

} // namespace
