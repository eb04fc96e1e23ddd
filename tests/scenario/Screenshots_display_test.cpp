// What the demo game shows at the named steps of a run, drawn in a window under Xvfb
// and compared with reference pictures in tests/fixtures/scenario: the loading screen
// with its bar part-filled, the settled start menu, and the field after two thirds of a
// second of running right. Fixed frame time and seeded randomness, so each run draws the same.
#include "ReferencePicture.h"
#include "StartupScenario.h"

#include "desktop/VqInputListener.h"
#include "model/VqModelController.h"
#include "objects/widgets/VqPObjectButton.h"
#include "screens/VqPScreenScene.h"
#include "services/VqRandom.h"

#include "catalogue/buttons/VqModelObjectButton.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "gl/CCFrameImage.h"
#include "nodes/CCScene.h"
#include "platform/CCEGLView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

namespace {

using namespace startup_test;
using namespace std::chrono_literals;

constexpr unsigned kMenuSettleFrames = 30;
constexpr unsigned kFieldFrames = 40;

VqPObjectButton* findButtonNamed(CCNode* node, const std::string& name)
{
    if (auto* button = dynamic_cast<VqPObjectButton*>(node); button != nullptr && button->model()
                                                             && button->model()->name() == name) {
        return button;
    }
    CCArray* children = node->getChildren();
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
        if (VqPObjectButton* found = findButtonNamed(static_cast<CCNode*>(children->objectAtIndex(i)), name)) {
            return found;
        }
    }
    return nullptr;
}

bool fieldRuns()
{
    const CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene != nullptr && dynamic_cast<const VqPScreenScene*>(scene->getChildByTag(0)) != nullptr;
}

// The steps of the run and the frames they capture, by reference name.
class ScreenshotScript {
public:
    void operator()(const VqStartupFrame& frame)
    {
        if (!m_loadingAsked && VqModelController::sharedInstance()->loadingProgress() >= 50) {
            m_loadingAsked = true;
            capture("loading.png");
        }
        if (m_menuFrame == 0 && runningScreenKey() == "Menu") {
            m_menuFrame = frame.number;
        }
        if (m_menuFrame != 0 && frame.number == m_menuFrame + kMenuSettleFrames) {
            capture("start_menu.png");
        }
        // The press waits a frame: the engine swaps scenes before it draws the frame.
        if (m_menuFrame != 0 && frame.number == m_menuFrame + kMenuSettleFrames + 1) {
            if (VqPObjectButton* play = findButtonNamed(CCDirector::sharedDirector()->getRunningScene(), "Play")) {
                play->activate();
            }
        }
        if (m_fieldFrame == 0 && fieldRuns()) {
            m_fieldFrame = frame.number;
            frame.input.keyPressed(OIS::KC_RIGHT, 0);
        }
        if (m_fieldFrame != 0 && frame.number == m_fieldFrame + kFieldFrames) {
            capture("field_run.png");
        }
        if (m_fieldFrame != 0 && frame.number == m_fieldFrame + kFieldFrames + 2) {
            CCEGLView::postMessage(kCCMessageClose);
        }
    }

    const std::map<std::string, CCFrameImage>& frames() const { return m_frames; }

private:
    void capture(const std::string& name)
    {
        CCEGLView::sharedOpenGLView()->captureNextFrame([this, name](const CCFrameImage& image) { m_frames[name] = image; });
    }

    bool m_loadingAsked = false;
    unsigned m_menuFrame = 0;
    unsigned m_fieldFrame = 0;
    std::map<std::string, CCFrameImage> m_frames;
};

class DemoScreenshots : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display";
        }
    }
};

TEST_F(DemoScreenshots, TheNamedStepsLookAsTheyShould)
{
    const ScopedDataHome dataHome;
    const PackedGame game(demoDescription());
    vqSeedRandom(29);
    ScreenshotScript script;
    VqStartupDriver driver;
    driver.loadStepDelay = 30ms;
    driver.frameBudget = 20'000;
    driver.onFrame = [&script](const VqStartupFrame& frame) { script(frame); };
    const ScenarioRun run = runScenario(game.folder(), driver);

    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* name : {"loading.png", "start_menu.png", "field_run.png"}) {
        const auto found = script.frames().find(name);
        ASSERT_NE(found, script.frames().end()) << name << " was never drawn:\n" << run.err;
        expectMatchesReference(found->second, "scenario", name);
    }
}

} // namespace
