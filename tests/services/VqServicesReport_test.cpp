/*
 * Checks which value VqServices::reportScore reports for each Score Type setting. Session kinds
 * sum the session values of the named worlds, best and total kinds read the global record under
 * the empty name, and any other text, including a different letter case, reports nothing.
 */
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "services/VqScoreStore.h"
#include "services/VqServices.h"

#include "CleanRun.h"
#include "FieldSettingsSupport.h"


#include <gtest/gtest.h>

#include <optional>

namespace {

class ScoreReportTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // The world sessions sum to 11.5 distance, 7 coins and 12 points. The global record's
        // session of 100 must stay out of those sums, and World 1's own best and total must not be
        // read for best or total kinds.
        ScoreRecord& first = scoreTable()["World 1"];
        first.distance = FloatValueCell(10.5f, 900, 1000);
        first.coins = IntValueCell(3, 90, 100);
        first.points = IntValueCell(7, 95, 110);
        ScoreRecord& second = scoreTable()["World 2"];
        second.distance = FloatValueCell(1, 0, 0);
        second.coins = IntValueCell(4, 0, 0);
        second.points = IntValueCell(5, 0, 0);
        ScoreRecord& global = scoreTable()[""];
        global.distance = FloatValueCell(100, 40, 400);
        global.coins = IntValueCell(100, 20, 200);
        global.points = IntValueCell(100, 30, 300);
    }

    // Sets the Score Type text on the shared general settings, reports, and returns the last
    // reported score. Cases run in sequence, so an unknown type must clear an earlier report to
    // give nullopt.
    static std::optional<float> report(const char* scoreType)
    {
        setAttributeText(*VqModelGeneralSettings::sharedInstance(), "Score Type", scoreType);
        VqServices::sharedInstance()->reportScore();
        return VqServices::sharedInstance()->lastReportedScore();
    }
};

TEST_F(ScoreReportTest, SessionKindsSumTheWorldsAndBestOrTotalKindsReadTheGlobalRecord)
{
    const struct {
        const char* scoreType;
        std::optional<float> score;
    } cases[] = {
        {"Session Distance", 11.5f}, {"Session Coins", 7.0f},  {"Session Points", 12.0f},
        {"Best Distance", 40.0f},    {"Best Coins", 20.0f},    {"Best Points", 30.0f},
        {"Total Distance", 400.0f},  {"Total Coins", 200.0f},  {"Total Points", 300.0f},
        {"Best coins", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(report(c.scoreType), c.score) << "\"" << c.scoreType << "\"";
    }
}

} // namespace
