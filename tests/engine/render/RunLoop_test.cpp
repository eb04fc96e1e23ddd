#include "TestSound.h"

#include "director/CCDirector.h"
#include "nodes/CCScene.h"
#include "platform/CCApplication.h"
#include "platform/CCEGLView.h"

namespace {

// Plays a short effect on its first frame; when the effect reports its end it posts
// the close message, which ends the run. Gives up after 600 frames (10 s).
class PlayingApplication : public CCApplication {
public:
    CCEGLView* view = nullptr;
    std::string sound;
    bool played = false;
    bool finished = false;
    unsigned int frames = 0;

    bool applicationDidFinishLaunching() override
    {
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(view);
        // Paced in real time, as the mixer plays.
        director->setFixedDeltaTime(0);
        director->runWithScene(CCScene::create());
        m_callback = CCDirector::addFrameCallback([this] { onFrame(); });
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    ~PlayingApplication() override { CCDirector::removeFrameCallback(m_callback); }

private:
    void onFrame()
    {
        if (++frames == 1) {
            const int id = AudioEngine::play2d(sound);
            played = id != AudioEngine::INVALID_AUDIO_ID;
            AudioEngine::setFinishCallback(id, [this](int, const std::string&) {
                finished = true;
                CCEGLView::postMessage(kCCMessageClose);
            });
        }
        if (!played || frames == 600) {
            CCDirector::sharedDirector()->end();
        }
    }

    unsigned int m_callback = 0;
};

class RunLoopTest : public test_sound::AudioTest {};

TEST_F(RunLoopTest, EffectsReportTheirEndDuringTheRunAndTheCloseMessageEndsIt)
{
    CCEGLView view; // headless
    PlayingApplication application;
    application.view = &view;
    application.sound = sound("beep.wav", 60);
    EXPECT_EQ(application.run(), 0);
    if (!application.played) {
        GTEST_SKIP() << "no audio device";
    }
    EXPECT_TRUE(application.finished);
    EXPECT_LT(application.frames, 600u) << "the close message ended the run";
}

} // namespace
