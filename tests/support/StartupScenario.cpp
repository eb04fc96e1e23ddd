/*
 * Helpers for start-up tests: a demo description rewritten to absolute media paths, a packed game
 * folder built from it, and a headless run of the start-up road with both output streams captured.
 * Lookups find the screen the director is running. StartupTest hides DISPLAY around each test so
 * every run it hosts stays headless.
 */
#include "StartupScenario.h"

#include "VqPackRunner.h"

#include "desktop/GameLocation.h"
#include "screens/VqPScreen.h"
#include "catalogue/screens/VqModelScreen.h"

#include "director/CCDirector.h"
#include "nodes/CCScene.h"
#include "storage/CCStoreLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace startup_test {

namespace fs = std::filesystem;

std::string demoDescription(const std::function<void(std::string&)>& edit)
{
    std::string text = vqpack::readText(VQ_SOURCE_DIR "/tools/demo/demo.json");
    const std::string relative = "\"media/";
    const std::string absolute = "\"" VQ_SOURCE_DIR "/tools/demo/media/";
    // Each quoted "media/ becomes an absolute path, e.g. "media/a.png" turns into
    // "<VQ_SOURCE_DIR>/tools/demo/media/a.png"; the search resumes past the inserted text.
    for (auto at = text.find(relative); at != std::string::npos; at = text.find(relative, at + absolute.size())) {
        text.replace(at, relative.size(), absolute);
    }
    // The edit sees the rewritten text, so it can rely on absolute media paths.
    if (edit) {
        edit(text);
    }
    return text;
}

PackedGame::PackedGame(const std::string& description, const std::function<void(const GameFolder&)>& damage)
    : m_folder(description)
{
    if (damage) {
        damage(m_folder);
    }
    // Packing happens only when the damage step left no data.pkg, so a damage step can supply its
    // own package.
    if (!fs::exists(m_folder.dataFile("data.pkg"))) {
        m_folder.pack(m_folder.writtenFiles());
    }
}

ScenarioRun runScenario(const GameFolder& game, VqStartupDriver driver)
{
    // A zero or negative frame time falls back to kFrameTime.
    if (driver.fixedDeltaTime <= 0.0f) {
        driver.fixedDeltaTime = kFrameTime;
    }
    const VqGameLocation location{game.game().string(), fs::exists(game.dataFile("data.pkg"))};
    ScenarioRun run;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.status = runStartupRoad(location, driver);
    run.err = testing::internal::GetCapturedStderr();
    run.out = testing::internal::GetCapturedStdout();
    return run;
}

VqPScreen* runningScreen()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene != nullptr ? dynamic_cast<VqPScreen*>(scene->getChildByTag(0)) : nullptr;
}

std::string screenKey(const VqPScreen* screen)
{
    return screen != nullptr && screen->model() ? screen->model()->key() : std::string();
}

std::string runningScreenKey()
{
    return screenKey(runningScreen());
}

fs::path demoStoreFile()
{
    return ccDataHome() / "VqPlayer" / ccStoreFolderName("VQ Demo", "vq-demo") / "UserDefault.xml";
}

void StartupTest::SetUp()
{
    if (const char* display = std::getenv("DISPLAY")) {
        m_display = display;
        m_hadDisplay = true;
    }
    ::unsetenv("DISPLAY");
    CleanRunTest::SetUp();
}

void StartupTest::TearDown()
{
    CleanRunTest::TearDown();
    if (m_hadDisplay) {
        ::setenv("DISPLAY", m_display.c_str(), 1);
    }
}

} // namespace startup_test
