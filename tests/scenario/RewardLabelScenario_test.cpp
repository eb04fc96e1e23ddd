// A reward label on the demo: a coin that shows its reward keeps its "1" rising over the
// field for the label's second of frames, and only then leaves the field.
#include "DemoScript.h"

#include "objects/powerups/VqPObjectAssetPowerup.h"
#include "screens/VqPScreenScene.h"
#include "services/VqPInputController.h"
#include "services/VqScoreStore.h"

#include "base/CCArray.h"
#include "labels/CCLabelBMFont.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace scenario;

using RewardLabelScenario = ScenarioTest;

// The first section's first coin.
const CCPoint kFirstCoin(420.0f, 180.0f);

// The demo's coin asset, made to show its coin reward.
void showCoinReward(std::string& description)
{
    const std::string coin = R"("Name": "Coin",)";
    const auto at = description.find(coin);
    ASSERT_NE(at, std::string::npos);
    description.insert(at + coin.size(), R"( "Show coin reward": {"type": "bool", "value": true},)");
}

// A coin on the world layer whose reward label is drawn now: shown, on a shown coin.
bool coinLabelDrawn()
{
    VqPScreenScene* gameField = field();
    if (gameField == nullptr) {
        return false;
    }
    for (CCObject* child : *gameField->worldLayer()->getChildren()) {
        const auto* coin = dynamic_cast<VqPObjectAssetPowerup*>(child);
        const CCLabelBMFont* label = coin != nullptr ? coin->coinLabel() : nullptr;
        if (label != nullptr && coin->isVisible() && label->isVisible() && label->getParent() == coin &&
            label->getString() == "1") {
            return true;
        }
    }
    return false;
}

// Coins on the world layer that were collected (no longer idle).
int collectedCoinsOnField()
{
    int collected = 0;
    for (CCObject* child : *field()->worldLayer()->getChildren()) {
        const auto* coin = dynamic_cast<VqPObjectAssetPowerup*>(child);
        collected += coin != nullptr && coin->state() != kVqStateIdle ? 1 : 0;
    }
    return collected;
}

TEST_F(RewardLabelScenario, ACollectedCoinShowsItsRewardForTheLabelsSecond)
{
    int drawnFrames = 0;
    Script script;
    toStartMenu(script);
    playFromMenu(script);
    script.until("a live character", characterAlive, 60).frames(10);
    script.then([] {
        EXPECT_FALSE(coinLabelDrawn());
        field()->inputController()->placeCharacters(kFirstCoin);
    });
    script.during(100, [&](unsigned) { drawnFrames += coinLabelDrawn() ? 1 : 0; });
    script.then([&] {
        EXPECT_EQ(VqPScreenScene::scoreRecord("").coins.session, 1);
        EXPECT_NEAR(drawnFrames, 60, 1) << "one second of frames";
        EXPECT_EQ(collectedCoinsOnField(), 0) << "the coin left the field once its label ran out";
    });
    const ScenarioRun run = play(demo(showCoinReward), script);

    EXPECT_EQ(run.status, 0) << run.err;
}

} // namespace
