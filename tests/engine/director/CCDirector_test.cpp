/*
 * Drives the director one frame at a time with mainLoop and checks the order of work inside a
 * frame, scene swaps, frame timing, window sizes, ending and the application run loop.
 * JournalScene writes each life-cycle step into a vector owned by the fixture, so a test compares
 * the whole sequence at once. The fixture fixes the time step at 0.25 s so updates are
 * predictable; one test sets it to 0 and measures wall-clock steps instead. The application test
 * ends its run loop from a frame callback after five frames.
 */
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "nodes/CCScene.h"
#include "platform/CCApplication.h"
#include "platform/CCEGLView.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// A scene that records its life cycle, its updates (with their time steps) and its
// destruction into a shared journal.
class JournalScene : public CCScene {
public:
    // init runs before autorelease, and the creator's reference goes to the pool. From then on the
    // scene lives only while something else retains it, and the "destroy" entry shows when that
    // ends.
    JournalScene(std::string name, std::vector<std::string>* journal) : m_name(std::move(name)), m_journal(journal)
    {
        init();
        autorelease();
    }
    // The journal must outlive the scene, since the destructor still writes to it.
    ~JournalScene() override { m_journal->push_back("destroy " + m_name); }

    void onEnter() override
    {
        m_journal->push_back("enter " + m_name);
        // Each override logs before calling the base, so the entries follow the order in which the
        // director calls them.
        CCScene::onEnter();
    }
    void onExit() override
    {
        m_journal->push_back("exit " + m_name);
        CCScene::onExit();
    }
    void cleanup() override
    {
        m_journal->push_back("cleanup " + m_name);
        CCScene::cleanup();
    }
    // draw only logs and does not call the base, so each visit of the scene shows up as exactly
    // one "draw" entry.
    void draw() override { m_journal->push_back("draw " + m_name); }
    void update(float dt) override
    {
        m_journal->push_back("update " + m_name);
        // Keeps the dt of every update for the timing tests.
        steps.push_back(dt);
    }

    std::vector<float> steps;

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
};

class DirectorTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // With a fixed step, every update receives 0.25 s whatever the wall clock says.
        director()->setFixedDeltaTime(0.25f);
    }

    static CCDirector* director() { return CCDirector::sharedDirector(); }
    // Scenes made here are already autoreleased, so tests never release them.
    JournalScene* scene(const std::string& name) { return new JournalScene(name, &journal); }

    std::vector<std::string> journal;
};

TEST_F(DirectorTest, ScenesEnterAndLeaveAtTheNextFrame)
{
    JournalScene* first = scene("first");
    director()->runWithScene(first);
    // runWithScene only queues the scene; it becomes the running scene during the next mainLoop.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    director()->mainLoop();
    EXPECT_EQ(director()->getRunningScene(), first);

    director()->replaceScene(scene("second"));
    EXPECT_EQ(director()->getRunningScene(), first) << "the swap waits for the frame";
    director()->mainLoop();
    // In one frame the old scene exits, is cleaned up and destroyed before the new one enters, and
    // the new one is drawn in that same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter first", "draw first", "exit first", "cleanup first",
                                                 "destroy first", "enter second", "draw second"}));
}

TEST_F(DirectorTest, AFrameRunsCallbacksThenTheSchedulerThenTheSwapThenTheVisitThenDrainsThePool)
{
    JournalScene* running = scene("running");
    director()->runWithScene(running);
    director()->mainLoop();
    running->scheduleUpdate();
    // The returned id is used after the frame to remove the callback, so the lambda, which
    // captures this, is not called once the test ends.
    const unsigned int callback = CCDirector::addFrameCallback([this] { journal.push_back("callback"); });
    director()->replaceScene(scene("next"));
    bool pooledObjectAlive = true;
    struct Pooled : CCObject {
        bool* alive;
        explicit Pooled(bool* flag) : alive(flag) {}
        ~Pooled() override { *alive = false; }
    };
    (new Pooled(&pooledObjectAlive))->autorelease();
    journal.clear();

    director()->mainLoop();
    CCDirector::removeFrameCallback(callback);
    // This is the frame order: callbacks first, then scheduler updates, then the scene swap, then
    // the visit that draws the new scene. The pool drain comes last, which the cleared flag shows.
    EXPECT_EQ(journal, (std::vector<std::string>{"callback", "update running", "exit running", "cleanup running",
                                                 "destroy running", "enter next", "draw next"}));
    EXPECT_FALSE(pooledObjectAlive);
}

TEST_F(DirectorTest, FixedFrameTimeReachesUpdatesAndAStoppedDirectorRunsNoFrame)
{
    JournalScene* running = scene("running");
    director()->runWithScene(running);
    // The update is scheduled before the scene has entered, yet the first frame gives no update;
    // steps holds one 0.25 from the second frame only.
    running->scheduleUpdate();
    director()->mainLoop();
    director()->mainLoop();
    director()->stopAnimation();
    // After stopAnimation this loop step counts no frame, so the total stays at 2.
    director()->mainLoop();
    EXPECT_EQ(running->steps, std::vector<float>{0.25f}) << "the scene updates from the frame after it entered";
    EXPECT_EQ(director()->getTotalFrames(), 2u);
}

TEST_F(DirectorTest, TheFirstMeasuredFrameAfterAStartLeavesOutTheTimeStopped)
{
    director()->setFixedDeltaTime(0.0f);
    JournalScene* running = scene("running");
    director()->runWithScene(running);
    running->scheduleUpdate();
    director()->mainLoop();
    director()->stopAnimation();
    // Had the 300 ms pause been counted, the step would be about 0.3 s; the check requires under
    // 0.2 s.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    director()->startAnimation();
    director()->mainLoop();
    ASSERT_EQ(running->steps.size(), 1u);
    EXPECT_LT(running->steps[0], 0.2f);
}

TEST_F(DirectorTest, SizesComeFromTheViewOrTheDefaultFrame)
{
    // With no view set, the window size is a 1136x640 default frame.
    EXPECT_EQ(director()->getWinSize(), CCSize(1136, 640));
    EXPECT_EQ(director()->getVisibleOrigin(), CCPointZero);

    CCEGLView view;
    view.setFrameSize(1280, 720);
    director()->setOpenGLView(&view);
    EXPECT_EQ(director()->getWinSize(), CCSize(1280, 720)) << "before a design size the window is the frame";
    view.setDesignResolutionSize(1136, 640, kResolutionNoBorder);
    // No border scales by 1280/1136 = 1.1268, so the 720-pixel frame shows 720 / 1.1268 = 639
    // design points of height. That is one less than 640, which puts the visible origin at y =
    // 0.5.
    EXPECT_NEAR(director()->getVisibleSize().height, 720 / (1280.0f / 1136), 1e-3);
    EXPECT_EQ(director()->getContentOffset(), director()->getVisibleOrigin());
    EXPECT_GT(director()->getContentOffset().y, 0.0f);
    // y is flipped against the 640 design height (640 - 40 = 600), and x is unchanged.
    EXPECT_EQ(director()->convertToGL(CCPoint(10, 40)), CCPoint(10, 600));
    // The view is a local, so the director must drop it before the view goes out of scope.
    director()->setOpenGLView(nullptr);
}

TEST_F(DirectorTest, EndExitsTheSceneAtTheNextStepAndLeavesAFreshDirector)
{
    director()->runWithScene(scene("only"));
    director()->mainLoop();
    // end only sets a request; the scene leaves during the next mainLoop.
    director()->end();
    EXPECT_TRUE(director()->isEndRequested());
    director()->mainLoop();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter only", "draw only", "exit only", "cleanup only",
                                                 "destroy only"}));
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), nullptr);
    EXPECT_FALSE(CCDirector::sharedDirector()->isEndRequested());
}

TEST_F(DirectorTest, AskingForTheExistingDirectorNeverMakesOne)
{
    CCDirector* current = director();
    EXPECT_EQ(CCDirector::existingDirector(), current);
    // Once the shared director is purged, existingDirector answers null and, unlike
    // sharedDirector, makes no new one.
    current->purgeDirector();
    EXPECT_EQ(CCDirector::existingDirector(), nullptr);
    EXPECT_EQ(CCDirector::existingDirector(), nullptr) << "the first question made none";
    CCDirector* fresh = director();
    EXPECT_EQ(CCDirector::existingDirector(), fresh) << "the next shared director is the existing one";
}

// An application that runs a scene for a few frames and then ends.
class FiveFrameApplication : public CCApplication {
public:
    std::vector<std::string> journal;
    JournalScene* scene = nullptr;
    unsigned int frameCallback = 0;

    bool applicationDidFinishLaunching() override
    {
        CCDirector* director = CCDirector::sharedDirector();
        director->setFixedDeltaTime(0.1f);
        // The scene autoreleases itself in its constructor, so the application keeps only a plain
        // pointer to it.
        scene = new JournalScene("game", &journal);
        director->runWithScene(scene);
        // Counting frames in a callback lets the application end itself while run owns the loop.
        frameCallback = CCDirector::addFrameCallback([this] { countFrame(); });
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    void countFrame()
    {
        // The fifth callback asks for the end. Callbacks run before the visit, so that frame still
        // draws, and the following loop step exits the scene; that makes five draws.
        if (++m_frames == 5) {
            CCDirector::sharedDirector()->end();
        }
    }
    int m_frames = 0;
};

TEST_F(DirectorTest, ApplicationRunLoopsUntilTheDirectorEnds)
{
    FiveFrameApplication application;
    EXPECT_EQ(CCApplication::sharedApplication(), &application);
    // run must return 0 once the director's end request stops its loop.
    EXPECT_EQ(application.run(), 0);
    CCDirector::removeFrameCallback(application.frameCallback);
    const auto draws = std::count(application.journal.begin(), application.journal.end(), "draw game");
    EXPECT_EQ(draws, 5);
    // Destruction is the last journal entry, so nothing touched the scene after it died.
    EXPECT_EQ(application.journal.back(), "destroy game");
}

TEST(ApplicationLanguageTest, LocaleNamesMapToLanguages)
{
    // "dex" maps to English, not German, so the language code must match in full rather than just
    // start a known code; "C", "POSIX" and empty text also fall back to English.
    const std::pair<const char*, ccLanguageType> cases[] = {
        {"de_DE.UTF-8", kLanguageGerman}, {"fr", kLanguageFrench},   {"pt_BR", kLanguagePortuguese},
        {"ja_JP.eucJP", kLanguageJapanese}, {"C", kLanguageEnglish}, {"POSIX", kLanguageEnglish},
        {"", kLanguageEnglish},           {"dex", kLanguageEnglish}, {"zz_ZZ", kLanguageEnglish},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(CCApplication::languageOfLocale(locale), language) << locale;
    }
}

} // namespace
