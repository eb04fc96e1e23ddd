// Teleports through a recording field: occupation, copies queued per target in range,
// copies that finish the entering character once made, single use, one copy per touch, exits that work as
// entrances again once the arrival has left.
#include "CleanRun.h"
#include "RecordingField.h"
#include "ScreenTestSupport.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/fieldobjects/VqModelObjectTeleport.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqMakeModel.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/powerups/VqPObjectAssetTeleport.h"

#include "director/CCDirector.h"
#include "nodes/CCScene.h"

#include <gtest/gtest.h>

namespace {

// One frame at 60 per second, the step every update call below uses.
constexpr float kFrame = 1.0f / 60.0f;

// The three teleport flags written to the model; all are off by default.
struct TeleportSettings {
    bool exitOnly = false;
    bool deleteInput = false;
    bool singleUse = false;
};

class TeleportTest : public CleanRunTest {
protected:
    // Each test gets a running scene whose tag-0 child is the recording field, after one frame has
    // run.
    void SetUp() override
    {
        CleanRunTest::SetUp();
        CCScene* scene = CCScene::create();
        field = new powerup_test::RecordingField();
        field->autorelease();
        scene->addChild(field, 0, 0);
        CCDirector::sharedDirector()->runWithScene(scene);
        screen_test::runFrames(1);
    }

    // A teleport at `at` with the given flags and a 500-unit search radius by default. It is owned
    // by the world layer and listed in field->teleports, where the field looks for targets.
    VqPObjectAssetTeleport* teleport(const CCPoint& at, const TeleportSettings& settings = {}, float radius = 500.0f)
    {
        auto model = makeModel<VqModelObjectTeleport>();
        screen_test::setAttribute<VqAttributeBool>(*model, "Exit Only", settings.exitOnly);
        screen_test::setAttribute<VqAttributeBool>(*model, "Delete Input Object", settings.deleteInput);
        screen_test::setAttribute<VqAttributeBool>(*model, "Single Use", settings.singleUse);
        screen_test::setAttribute<VqAttributeFloat>(*model, "Search Radius", radius);
        auto* made = new VqPObjectAssetTeleport(model);
        made->autorelease();
        made->setPosition(at);
        field->worldLayer()->addChild(made);
        field->teleports.push_back(made);
        return made;
    }

    VqPObjectAssetCharacter* character()
    {
        // The character is parented to the world layer, which keeps it alive for the test.
        auto* made = powerup_test::boxCharacter();
        field->worldLayer()->addChild(made);
        return made;
    }

    powerup_test::RecordingField* field = nullptr;
};

TEST_F(TeleportTest, ATouchQueuesOneCopyPerTargetInRange)
{
    // Targets sit 300 and 400 away, inside the 500 radius; a fourth sits at 900, beyond it.
    VqPObjectAssetTeleport* entrance = teleport(CCPoint(0.0f, 0.0f));
    VqPObjectAssetTeleport* near = teleport(CCPoint(300.0f, 0.0f));
    VqPObjectAssetTeleport* other = teleport(CCPoint(0.0f, 400.0f));
    teleport(CCPoint(900.0f, 0.0f)); // beyond the radius
    VqPObjectAssetCharacter* runner = character();
    entrance->beginContact(runner, nullptr, true);
    EXPECT_EQ(entrance->occupant(), runner);
    // Ten updates still queue only two copies: one for each target in range, not one per frame.
    for (int frame = 0; frame < 10; ++frame) {
        entrance->update(kFrame);
    }
    using Queued = std::vector<std::pair<VqPObject*, VqPObject*>>;
    EXPECT_EQ(field->queued, (Queued{{runner, near}, {runner, other}})) << "one copy per target for one touch";
    EXPECT_EQ(entrance->occupant(), nullptr);
    EXPECT_EQ(entrance->state(), kVqStateIdle);
    // Each exit that received a copy has its movement turned off until the arrival leaves it.
    EXPECT_FALSE(near->isMovementEnabled());
    EXPECT_FALSE(other->isMovementEnabled());

    // The copy arriving at the exit is not sent back; once it has left, the exit works.
    VqPObjectAssetCharacter* arrival = character();
    // While its movement is off, the exit does not take the arrival as an occupant.
    near->beginContact(arrival, nullptr, true);
    EXPECT_EQ(near->occupant(), nullptr);
    // The arrival leaving, followed by an update, turns movement back on, so the exit works as an
    // entrance again.
    near->endContact(arrival, nullptr);
    near->update(kFrame);
    EXPECT_TRUE(near->isMovementEnabled());
    near->beginContact(arrival, nullptr, true);
    EXPECT_EQ(near->occupant(), arrival);
}

TEST_F(TeleportTest, SettingsDecideWhoEntersAndWhatStays)
{
    struct Row {
        const char* name;
        TeleportSettings settings;
        bool hasTarget;
        bool occupied;
        int queued;
        bool finishesCharacter; // once its copy is made, which the field does
        int teleportState;
    };
    // "no target" keeps the runner as occupant and the teleport moving. "delete input" marks its
    // queued copy as finishing the runner. "single use" finishes the teleport. The runner itself
    // is never finished here.
    const Row rows[] = {
        {"exit only", {true, false, false}, true, false, 0, false, kVqStateIdle},
        {"no target", {}, false, true, 0, false, kVqStateMoving},
        {"delete input", {false, true, false}, true, false, 1, true, kVqStateIdle},
        {"single use", {false, false, true}, true, false, 1, false, kVqStateFinished},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The field's lists are cleared per row so earlier rows' teleports are not targets and
        // their queued copies are not counted.
        field->teleports.clear();
        field->queued.clear();
        field->queuedFinishing.clear();
        VqPObjectAssetTeleport* entrance = teleport(CCPoint(0.0f, 0.0f), row.settings);
        if (row.hasTarget) {
            // The target sits 100 away, inside the default radius of 500.
            teleport(CCPoint(100.0f, 0.0f));
        }
        VqPObjectAssetCharacter* runner = character();
        entrance->beginContact(runner, nullptr, true);
        entrance->update(kFrame);
        EXPECT_EQ(entrance->occupant() != nullptr, row.occupied);
        EXPECT_EQ(static_cast<int>(field->queued.size()), row.queued);
        EXPECT_EQ(field->queuedFinishing, std::vector<bool>(row.queued, row.finishesCharacter));
        EXPECT_EQ(runner->state(), kVqStateIdle) << "the teleport itself finishes nobody";
        EXPECT_EQ(entrance->state(), row.teleportState);
    }
}

TEST_F(TeleportTest, ACopyOrADyingCharacterNeverEnters)
{
    VqPObjectAssetTeleport* entrance = teleport(CCPoint(0.0f, 0.0f));
    VqPObjectAssetCharacter* copy = character();
    // A character flagged as a spawned copy, like a dying one, must not become an occupant.
    copy->setTypeFlags(kVqTypeCharacter | kVqTypeSpawnedCopy);
    VqPObjectAssetCharacter* dying = character();
    dying->setState(kVqStateDying);
    for (VqPObjectAssetCharacter* other : {copy, dying}) {
        entrance->beginContact(other, nullptr, true);
        EXPECT_EQ(entrance->occupant(), nullptr);
    }
}

} // namespace
