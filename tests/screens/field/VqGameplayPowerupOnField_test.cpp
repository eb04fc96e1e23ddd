// A gameplay power-up holding values that a package may carry but no run can use (not a
// number, infinite, far past any game's), collected by a running character: the run
// stays playable, and when the power-up ends the world runs on the field's own checked
// gravity again.
#include "PowerupFieldSupport.h"

#include "model/VqAttributePoint.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPGameplaySettings.h"
#include "services/VqPInputController.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using powerup_field_test::PowerupsOnField;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kPowerupSeconds = 2.0f;
constexpr int kFramesPerSecond = 60;

// A value as a model file may hold it: files are not held to the attribute's range.
template <class Attribute, class Value>
void setAsAFileMay(VqModel& model, const std::string& name, const Value& value)
{
    auto* attribute = model.attributeOfClass<Attribute>(name);
    ASSERT_NE(attribute, nullptr) << name;
    if constexpr (std::is_same_v<Value, CCPoint>) {
        attribute->setMinimum(CCPoint(-kInf, -kInf));
        attribute->setMaximum(CCPoint(kInf, kInf));
    } else {
        attribute->setMinimum(-kInf);
        attribute->setMaximum(kInf);
    }
    attribute->setValue(value, true);
}

struct Row {
    const char* what;
    CCPoint fieldGravity;   // the world's own "Gravity"
    CCPoint checkedGravity; // what the field runs on
    CCPoint powerupGravity;
    float maxSpeed;         // the power-up's "Max Speed" on both axes
    float jumpForce;        // its "Jump Force" on both axes
};

const Row kRows[] = {
    {"gravity that is no number", {0.0f, -50.0f}, {0.0f, -50.0f}, {kNaN, kInf}, 30.0f, 20.0f},
    {"gravity far past any game's", {0.0f, -50.0f}, {0.0f, -50.0f}, {1.0e38f, -1.0e38f}, 30.0f, 20.0f},
    {"max speed and jump force that are no number", {0.0f, -50.0f}, {0.0f, -50.0f}, {0.0f, -20.0f}, kNaN, kNaN},
    {"a field gravity that is no number, kept across the power-up", {kNaN, -30.0f}, {0.0f, -30.0f},
     {1.0e38f, -1.0e38f}, 30.0f, 20.0f},
};

class GameplayPowerupOnField : public PowerupsOnField {
protected:
    void TearDown() override
    {
        if (m_character != nullptr) {
            m_character->release();
            m_character = nullptr;
        }
        PowerupsOnField::TearDown();
    }

    // A running character on a long platform and the power-up of `row` ahead of it.
    void startRun(const Row& row)
    {
        setValue<VqAttributePoint>("Max Speed", CCPoint(10.0f, 0.0f));
        setAsAFileMay<VqAttributePoint>(*FieldFrameTest::world, "Gravity", row.fieldGravity);
        ASSERT_NE(startFlatField(), nullptr);
        addPlatform(CCPoint(2300.0f, 90.0f), CCSize(2000.0f, 20.0f));
        m_character = placeCharacter(CCPoint(100.0f, 120.0f));
        m_character->retain(); // read each frame, whatever becomes of it
        auto placed = powerupModel("kPowerupGameplay", CCPoint(250.0f, 120.0f), kPowerupSeconds);
        auto& asset = *placed->powerupAsset();
        setAsAFileMay<VqAttributePoint>(asset, "Gravity", row.powerupGravity);
        setAsAFileMay<VqAttributePoint>(asset, "Max Speed", CCPoint(row.maxSpeed, row.maxSpeed));
        setAsAFileMay<VqAttributePoint>(asset, "Jump Force", CCPoint(row.jumpForce, row.jumpForce));
        ASSERT_NE(field->createObject(placed, 0, CCPoint(), false), nullptr);
        press(kVqActionMoveRight);
    }

    bool alive() const { return !m_character->isGone(); }

    bool atAFinitePlace() const
    {
        const b2Vec2 at = m_character->body()->GetPosition();
        return std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(m_character->getPositionX()) &&
               std::isfinite(m_character->getPositionY());
    }

    b2Vec2 worldGravity() const { return field->physicsWorld()->GetGravity(); }

    VqPObjectAssetCharacter* m_character = nullptr;
};

TEST_F(GameplayPowerupOnField, UnusableValuesLeaveTheRunPlayable)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        startRun(row);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(worldGravity(), b2Vec2(row.checkedGravity.x, row.checkedGravity.y));

        bool collected = false;
        for (int frame = 0; frame < 5 * kFramesPerSecond; ++frame) {
            runFrames(1);
            collected = collected || VqPGameplaySettings::shared().overrideCount() > 0;
            ASSERT_TRUE(!alive() || atAFinitePlace()) << "frame " << frame;
        }
        EXPECT_TRUE(collected);
        EXPECT_EQ(VqPGameplaySettings::shared().overrideCount(), 0) << "the power-up has ended";
        EXPECT_EQ(worldGravity(), b2Vec2(row.checkedGravity.x, row.checkedGravity.y));

        if (alive()) {
            m_character->setState(kVqStateDying);
        }
        for (int frame = 0; frame < 2 * kFramesPerSecond && !field->isGameOver(); ++frame) {
            runFrames(1);
        }
        EXPECT_FALSE(alive());
        EXPECT_TRUE(field->isGameOver()) << "the run ends";
    }
}

} // namespace
