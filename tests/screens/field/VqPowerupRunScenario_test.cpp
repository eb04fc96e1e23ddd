// One run on a game field at a fixed frame time, driven by held game actions: the
// character runs through a row of coins and an invincibility power-up, passes an enemy
// unharmed while invincible, and dies when it touches the enemy again after the
// power-up has ended. Each frame is recorded; the checks look at the frames that matter.
#include "PowerupFieldSupport.h"

#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/components/VqModelComponentHealth.h"
#include "model/VqAttributePoint.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/units/VqPObjectAssetUnit.h"
#include "screens/VqPGameplaySettings.h"
#include "services/VqPInputController.h"
#include "services/VqScoreStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

using powerup_field_test::PowerupsOnField;
using screen_test::setAttribute;

constexpr float kCoinX[] = {180.0f, 230.0f, 280.0f};
constexpr float kInvincibilityX = 400.0f;
constexpr float kEnemyX = 560.0f;
constexpr float kGroundY = 120.0f; // a character's centre standing on the platform
constexpr float kInvincibleSeconds = 2.0f;

struct Frame {
    int index;
    float x;
    int coins;       // the session's coins of the global record
    int state;       // the character's
    bool invincible; // it holds an active power-up
    int powerups;    // power-ups standing on the field
    int enemyState;
};

std::ostream& operator<<(std::ostream& out, const Frame& f)
{
    return out << "frame " << f.index << ": x " << f.x << ", coins " << f.coins << ", state " << f.state
               << (f.invincible ? ", invincible" : "") << ", power-ups " << f.powerups << ", enemy " << f.enemyState;
}

class PowerupRunScenario : public PowerupsOnField {
protected:
    void SetUp() override
    {
        PowerupsOnField::SetUp();
        setValue<VqAttributePoint>("Max Speed", CCPoint(10.0f, 0.0f));
    }
    void TearDown() override
    {
        for (VqPObject* held : {static_cast<VqPObject*>(m_character), static_cast<VqPObject*>(m_enemy)}) {
            if (held != nullptr) {
                held->release();
            }
        }
        PowerupsOnField::TearDown();
    }

    // An enemy the character passes through; its health outlasts an invincible touch.
    VqPObjectAssetUnit* addEnemy()
    {
        auto obstacle = makeModel<VqModelAssetObstacle>();
        obstacle->setBoxCollisionShape(CCSize(40.0f, 40.0f), CCPoint(20.0f, 20.0f));
        obstacle->setIdleAnimation(makeModel<VqModelAnimation>());
        auto health = makeModel<VqModelComponentHealth>();
        setAttribute<VqAttributeFloat>(*health, "Health", 1000.0f);
        obstacle->addChild(health, true);
        auto unit = makeModel<VqModelObjectAssetUnit>();
        unit->setAsset(obstacle);
        unit->attributeOfClass<VqAttributeStringList>("Object Type")->setValue("kEnemyObjectType", false);
        unit->setCollisionType("kNoCollision");
        unit->setDestroyType("kDestroyCollision");
        unit->setPosition(CCPoint(kEnemyX, kGroundY));
        auto* enemy = dynamic_cast<VqPObjectAssetUnit*>(field->createObject(unit, 0, CCPoint(), false));
        if (enemy != nullptr) {
            enemy->retain(); // read each frame, whatever becomes of it
        }
        return enemy;
    }

    Frame step()
    {
        runFrames(1);
        m_frames.push_back({static_cast<int>(m_frames.size()), m_character->getPositionX(),
                            scoreTable()[""].coins.session, m_character->state(),
                            m_character->hasActivePowerups(), static_cast<int>(powerups().size()),
                            m_enemy->state()});
        return m_frames.back();
    }

    // Steps until `done` holds for a frame; that frame, or the last of `limit`.
    Frame runUntil(const std::function<bool(const Frame&)>& done, int limit = 600)
    {
        Frame last = step();
        for (int i = 1; i < limit && !done(last); ++i) {
            last = step();
        }
        EXPECT_TRUE(done(last)) << "gave up at " << last;
        return last;
    }

    VqPObjectAssetCharacter* m_character = nullptr;
    VqPObjectAssetUnit* m_enemy = nullptr;
    std::vector<Frame> m_frames;
};

TEST_F(PowerupRunScenario, InvincibleThroughTheEnemyThenKilledByItOnceTheTimeIsUp)
{
    ASSERT_NE(startFlatField(), nullptr);
    // The run goes back over its own ground: nothing behind is cleared away.
    VqPGameplaySettings::shared().setBackDeletionThreshold(1e6f);
    addPlatform(CCPoint(1300.0f, 90.0f), CCSize(2000.0f, 20.0f)); // ground further on
    m_character = placeCharacter(CCPoint(100.0f, kGroundY));
    m_character->retain();
    for (const float x : kCoinX) {
        auto placed = powerupModel("kPowerupCoin", CCPoint(x, kGroundY), 0.0f);
        setAttribute<VqAttributeFloat>(*placed->asset(), "Reward Coins", 1.0f);
        ASSERT_NE(field->createObject(placed, 0, CCPoint(), false), nullptr);
    }
    addPowerup("kPowerupInvincibility", CCPoint(kInvincibilityX, kGroundY), kInvincibleSeconds);
    m_enemy = addEnemy();
    ASSERT_NE(m_enemy, nullptr);
    const Frame start = step();
    EXPECT_EQ(start.powerups, 4);
    EXPECT_EQ(start.coins, 0);

    press(kVqActionMoveRight);
    const Frame pastCoins = runUntil([](const Frame& f) { return f.x > kCoinX[2] + 40.0f; });
    EXPECT_EQ(pastCoins.coins, 3) << pastCoins;
    EXPECT_EQ(currentScoreRecord().coins.session, 3) << "the world's record as well";
    EXPECT_FALSE(pastCoins.invincible);
    EXPECT_EQ(pastCoins.powerups, 1) << "the coins are gone, the invincibility waits";

    const Frame collected = runUntil([](const Frame& f) { return f.invincible; });
    EXPECT_LT(collected.x, kEnemyX - 40.0f) << collected;
    const int invincibleFrom = collected.index;

    const Frame pastEnemy = runUntil([](const Frame& f) { return f.x > kEnemyX + 60.0f; });
    EXPECT_TRUE(pastEnemy.invincible) << pastEnemy;
    EXPECT_NE(pastEnemy.state, kVqStateDying);
    EXPECT_NE(pastEnemy.state, kVqStateFinished);
    EXPECT_NE(pastEnemy.enemyState, kVqStateDying) << "the enemy outlasts the touch";
    release(kVqActionMoveRight);

    const Frame ended = runUntil([](const Frame& f) { return !f.invincible; });
    // 60 frames of the second, give or take the frame of collection.
    EXPECT_NEAR(ended.index - invincibleFrom, kInvincibleSeconds * 60.0f, 2.0f) << ended;
    EXPECT_EQ(ended.powerups, 0);
    EXPECT_NE(ended.state, kVqStateDying);
    EXPECT_NE(ended.state, kVqStateFinished);

    press(kVqActionMoveLeft);
    const auto dead = [](const Frame& f) { return f.state == kVqStateDying || f.state == kVqStateFinished; };
    const Frame hit = runUntil([&dead](const Frame& f) { return dead(f) || f.x < kEnemyX - 60.0f; });
    EXPECT_TRUE(dead(hit)) << hit;
    EXPECT_GT(hit.x, kEnemyX - 60.0f) << "killed at the enemy";
    EXPECT_EQ(hit.coins, 3);
    release(kVqActionMoveLeft);
}

} // namespace
