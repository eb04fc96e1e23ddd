// Level-section streaming on a running field: which section comes next, the cooldowns,
// sections taking turns as the camera scrolls, sections that add no ground, the distance
// meter, and the mirror list when a mirror leaves.
#include "FieldFrameSupport.h"

#include "catalogue/fieldobjects/VqModelObjectMirror.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqMakeModel.h"
#include "objects/powerups/VqPObjectAssetMirror.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqPScreenScene.h"
#include "services/VqScoreStore.h"

#include "base/CCArray.h"

#include "ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <vector>

namespace {

using field_frame_test::FieldFrameTest;
using screen_test::setAttribute;

class FieldStreaming : public FieldFrameTest {
protected:
    // The first section starts every field whatever its flags; an "Init Section" one
    // takes no part in the later choices.
    std::shared_ptr<VqModelLevelSection> addInitSection(float width = 600.0f, int objects = 0)
    {
        auto section = addSection("Init", width, objects);
        setAttribute<VqAttributeBool>(*section, "Init Section", true);
        return section;
    }
    // Setting the minimum, maximum and current speed to one value leaves clamping nothing to
    // change, so each frame scrolls by that value.
    static void holdSpeed(float speed)
    {
        VqPGameplaySettings& settings = VqPGameplaySettings::shared();
        settings.setGameSpeedMin(speed);
        settings.setGameSpeedMax(speed);
        settings.setGameSpeed(speed);
    }
};

// Sections are numbered in the order they are added, with the init one as 0. The init and muted
// sections never appear. The ranged one appears only at 150, inside 100 to 200. The solo one
// appears at every distance tried, even outside its own 1000 to 1001 range.
TEST_F(FieldStreaming, CandidatesFollowDistanceFlagsAndCooldowns)
{
    addInitSection();
    auto endless = addSection("Endless", 100.0f);
    addSection("Ranged", 100.0f, 0, 100.0f, 200.0f);
    setAttribute<VqAttributeBool>(*addSection("Solo", 100.0f, 0, 1000.0f, 1001.0f), "Solo", true);
    setAttribute<VqAttributeBool>(*addSection("Muted", 100.0f), "Muted", true);
    ASSERT_NE(startField(), nullptr);

    EXPECT_EQ(field->levelSectionCandidates(0.0f, true), (std::vector<int>{1, 3}));
    EXPECT_EQ(field->levelSectionCandidates(150.0f, true), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(field->levelSectionCandidates(5000.0f, true), (std::vector<int>{1, 3}));
    // With cooldowns honoured (second argument true), a non-zero counter removes a section from
    // the candidates. Passing false ignores counters and brings it back.
    endless->cooldownCounter = 1;
    EXPECT_EQ(field->levelSectionCandidates(0.0f, true), (std::vector<int>{3}));
    EXPECT_EQ(field->levelSectionCandidates(0.0f, false), (std::vector<int>{1, 3}));
}

TEST_F(FieldStreaming, CoolingSectionWaitsWhileAnotherIsAvailable)
{
    addInitSection();
    // The last argument gives X the cooldown of 2 that its counter is checked against below.
    auto x = addSection("X", 100.0f, 0, 0.0f, -1.0f, 2.0f);
    auto y = addSection("Y", 100.0f);
    ASSERT_NE(startField(), nullptr);
    x->cooldownCounter = 0; // the opening stretch may have chosen it already
    int choices = 0;
    // Choices are retried until X comes up, with a cap of 100 tries so that a failure cannot loop
    // forever.
    while (field->chooseLevelSection(0.0f) != x && ++choices < 100) {
    }
    ASSERT_LT(choices, 100) << "X is chosen at some point";
    // While X cools down, Y is the only candidate, so every choice must be Y and X's counter must
    // stay as it is.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(field->chooseLevelSection(0.0f), y) << i;
    }
    EXPECT_EQ(x->cooldownCounter, 2) << "counters fall only in empty choices";
}

TEST_F(FieldStreaming, LoneCoolingSectionComesBackAfterTwoPasses)
{
    addInitSection();
    auto x = addSection("X", 100.0f, 0, 0.0f, -1.0f, 2.0f);
    ASSERT_NE(startField(), nullptr);
    // As the only section, X leaves each choice with no candidate while it cools. The counters
    // then fall, X is chosen again and its counter is set back to 2 each time.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(field->chooseLevelSection(0.0f), x) << i;
        EXPECT_EQ(x->cooldownCounter, 2);
    }
    setAttribute<VqAttributeBool>(*x, "Muted", true);
    // Muting removes X outright, so no pass of the counters can bring it back and the choice is
    // null.
    EXPECT_EQ(field->chooseLevelSection(0.0f), nullptr);
}

// Polled every frame: at most one section is placed a frame.
struct Placement {
    std::string name;
    float distance;
};

// Both sections have cooldown 1, so after one is chosen the other is taken whenever it is
// available.
TEST_F(FieldStreaming, TwoSectionsTakeTurnsEndToEndAsTheCameraScrolls)
{
    addInitSection(600.0f);
    auto a = addSection("A", 400.0f, 0, 0.0f, -1.0f, 1.0f);
    auto b = addSection("B", 300.0f, 0, 0.0f, -1.0f, 1.0f);
    ASSERT_NE(startField(), nullptr);
    VqPObjectAssetCharacter* character = addCharacter(CCPoint(300.0f, 300.0f));
    holdSpeed(10.0f);
    std::vector<Placement> placements;
    // A placement is detected as a change in placedDistance between frames, starting from the
    // values left by startField.
    float lastA = a->placedDistance;
    float lastB = b->placedDistance;
    for (int frame = 0; frame < 600; ++frame) {
        runAlong(*character, 1);
        if (a->placedDistance != lastA) {
            placements.push_back({"A", lastA = a->placedDistance});
        }
        if (b->placedDistance != lastB) {
            placements.push_back({"B", lastB = b->placedDistance});
        }
    }
    ASSERT_GE(placements.size(), 8u) << "10 points a frame for 600 frames";
    for (std::size_t i = 1; i < placements.size(); ++i) {
        // Each section begins where the previous one ends. If A is placed at 600, the next
        // placement is at 600 + 400 = 1000, and after a B there the next is at 1300.
        const float width = placements[i - 1].name == "A" ? 400.0f : 300.0f;
        EXPECT_FLOAT_EQ(placements[i].distance, placements[i - 1].distance + width) << i << " end to end";
        if (i >= 2) {
            // A free choice is followed by the other section, so none comes three times running.
            EXPECT_FALSE(placements[i].name == placements[i - 1].name && placements[i].name == placements[i - 2].name)
                << i;
        }
    }
}

TEST_F(FieldStreaming, SectionsWithoutUsableWidthAreNeverQueued)
{
    // Zero, negative and NaN widths are each tried, on a field that is rebuilt at the end of every
    // pass.
    for (const float width : {0.0f, -100.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(width);
        addInitSection(width, 3);
        addSection("Zero", width, 1);
        ASSERT_NE(startField(), nullptr);
        VqPObjectAssetCharacter* character = addCharacter(CCPoint(300.0f, 300.0f));
        holdSpeed(5.0f);
        // A huge back-deletion threshold keeps passed objects alive, so the count changes only if
        // something new is created.
        VqPGameplaySettings::shared().setBackDeletionThreshold(1e9f);
        const int atStart = objectCount();
        EXPECT_EQ(atStart, 3 + 1) << "the first section's objects and the character";
        runAlong(*character, 600);
        EXPECT_EQ(objectCount(), atStart) << "nothing was queued after the first section";
        // True here means that the creation queue is empty.
        EXPECT_TRUE(field->processObjectCreationQueue()) << "nothing queued";
        // The fixture is torn down and set up again by hand, so the next width starts without this
        // pass's sections and world.
        resetProcessState();
        world.reset();
        FieldFrameTest::SetUp();
    }
}

TEST_F(FieldStreaming, DistanceCountsNewGroundOnly)
{
    // One very wide section means no other section streams in. Speed 0 keeps the scrolling still,
    // so only the character's position drives the distance.
    addInitSection(1e6f);
    ASSERT_NE(startField(), nullptr);
    VqPObjectAssetCharacter* character = addCharacter(CCPoint(300.0f, 300.0f));
    holdSpeed(0.0f);
    VqPGameplaySettings::shared().setScoreMultiplier(1.0f);
    const float path[] = {300.0f, 400.0f, 350.0f, 380.0f, 420.0f, 500.0f};
    // Only ground past the furthest x reached so far counts. Stepping back to 350 and then 380
    // adds nothing, and 420 adds 20 beyond 400, giving 120.
    const float counted[] = {0.0f, 100.0f, 100.0f, 100.0f, 120.0f, 200.0f};
    for (std::size_t i = 0; i < std::size(path); ++i) {
        character->setPosition(CCPoint(path[i], 300.0f));
        runFrames(1);
        EXPECT_FLOAT_EQ(currentScoreRecord().distance.session, counted[i]) << i;
        // The static lookup with an empty key must show the same record as the current one.
        EXPECT_FLOAT_EQ(VqPScreenScene::scoreRecord("").distance.session, counted[i]) << i;
    }
    EXPECT_FLOAT_EQ(currentScoreRecord().distance.best, 200.0f);
}

// 3e38 times the ground won overflows a float; the store must still get numbers it
// reads back.
TEST_F(FieldStreaming, HugeScoreMultiplierStoresTheLargestFiniteDistance)
{
    addInitSection(1e6f);
    ASSERT_NE(startField(), nullptr);
    VqPObjectAssetCharacter* character = addCharacter(CCPoint(300.0f, 300.0f));
    holdSpeed(0.0f);
    VqPGameplaySettings::shared().setScoreMultiplier(3e38f);
    for (const float x : {300.0f, 400.0f, 500.0f}) {
        character->setPosition(CCPoint(x, 300.0f));
        runFrames(1);
    }
    // Each of the cell's three values is clamped to FLT_MAX rather than becoming infinity.
    const FloatValueCell reached(FLT_MAX, FLT_MAX, FLT_MAX);
    EXPECT_EQ(currentScoreRecord().distance, reached);
    EXPECT_EQ(VqPScreenScene::scoreRecord("").distance, reached);

    // Formatting the table and parsing it back must give the clamped values unchanged.
    parseScores("1", formatScores(), true);
    EXPECT_EQ(currentScoreRecord().distance.best, FLT_MAX);
    EXPECT_EQ(scoreTable().at("").distance.total, FLT_MAX);
}

TEST_F(FieldStreaming, ScoreMultiplierZeroCountsNothingWhileSectionsStream)
{
    addInitSection(100.0f);
    auto next = addSection("Next", 100.0f);
    ASSERT_NE(startField(), nullptr);
    VqPObjectAssetCharacter* character = addCharacter(CCPoint(300.0f, 300.0f));
    holdSpeed(10.0f);
    VqPGameplaySettings::shared().setScoreMultiplier(0.0f);
    runAlong(*character, 120);
    EXPECT_EQ(currentScoreRecord().distance.session, 0.0f);
    // Streaming goes on at a zero multiplier: after 120 frames at 10 points a frame the next
    // section lies past 1000, yet the session distance stays 0.
    EXPECT_GT(next->placedDistance, 1000.0f);
}

// A mirror that follows a path carries 0xA00; when it finishes it must leave the list the
// field draws into, or the next drawing reaches freed memory (run under ASan).
TEST_F(FieldStreaming, MirrorLeavesTheDrawingListWhateverItsFlags)
{
    addInitSection(600.0f);
    // The second section holds a mirror model, which becomes a mirror object on the world layer
    // once that section streams in.
    addSection("Mirrored", 600.0f)->addChild(makeModel<VqModelObjectMirror>(), true);
    ASSERT_NE(startField(), nullptr);
    runAlong(*addCharacter(CCPoint(300.0f, 300.0f)), 3);
    VqPObjectAssetMirror* mirror = nullptr;
    CCArray* children = field->worldLayer()->getChildren();
    for (unsigned i = 0; i < children->count(); ++i) {
        // Keeps the first mirror found, so later children never replace it.
        mirror = mirror ? mirror : dynamic_cast<VqPObjectAssetMirror*>(children->objectAtIndex(i));
    }
    ASSERT_NE(mirror, nullptr);
    runFrames(1);
    // Drawing once puts the mirror into the field's drawing list before it finishes.
    field->visit();
    // The extra path flag checks that the mirror is removed even when its flags are more than the
    // plain mirror type.
    mirror->setTypeFlags(kVqTypeMirror | kVqTypeOnPath);
    mirror->setState(kVqStateFinished);
    runFrames(2);
    // After two frames the finished mirror must be off the world layer, and the following visit
    // must draw without reaching it.
    EXPECT_FALSE(field->worldLayer()->getChildren()->containsObject(mirror));
    field->visit();
}

} // namespace
