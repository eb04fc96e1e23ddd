// Start-up scenarios: the demo game (tools/demo) written into a test folder and packed,
// and whole runs of the start-up road on it, headless, with standard output and error
// captured. Each frame the driver can look at the running screen and the load.
#pragma once

#include "CleanRun.h"
#include "GameFolder.h"

#include "desktop/StartupRoad.h"

#include <filesystem>
#include <functional>
#include <string>

class VqPScreen;

namespace startup_test {

// Seconds per frame of every scenario.
constexpr float kFrameTime = 1.0f / 60.0f;

// The demo's description, with `edit` applied to its text (media named by absolute paths,
// so the description may be written anywhere).
std::string demoDescription(const std::function<void(std::string&)>& edit = {});

// A game folder holding the described game as data/data.pkg.
class PackedGame {
public:
    explicit PackedGame(const std::string& description, const std::function<void(const GameFolder&)>& damage = {});
    const GameFolder& folder() const { return m_folder; }

private:
    GameFolder m_folder;
};

struct ScenarioRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The start-up road on `game` without a display; `driver` runs at kFrameTime unless it
// says otherwise.
ScenarioRun runScenario(const GameFolder& game, VqStartupDriver driver);

// The screen the running scene shows; none when no scene runs.
VqPScreen* runningScreen();
// The "Key" of `screen`; empty for none.
std::string screenKey(const VqPScreen* screen);
// The "Key" of the screen the running scene shows; empty when none runs.
std::string runningScreenKey();

// The store file of the demo game under the current XDG_DATA_HOME.
std::filesystem::path demoStoreFile();

// A clean run whose scenarios find no display, so the road stays headless.
class StartupTest : public CleanRunTest {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::string m_display;
    bool m_hadDisplay = false;
};

} // namespace startup_test
