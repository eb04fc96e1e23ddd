// The field's trigger objects and path without a field: trigger bodies, the gate's
// count, the jump's flags, the logic gate's changes and the path's hold on followers.
#include "../AssetTestSupport.h"
#include "../units/UnitTestSupport.h"

#include "catalogue/fieldobjects/VqModelObjectGatekeeper.h"
#include "catalogue/fieldobjects/VqModelObjectLogic.h"
#include "catalogue/fieldobjects/VqModelObjectPath.h"
#include "catalogue/fieldobjects/VqModelObjectScreenJump.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeString.h"
#include "objects/field/VqPObjectAssetGatekeeper.h"
#include "objects/field/VqPObjectAssetLogic.h"
#include "objects/field/VqPObjectAssetPath.h"
#include "objects/field/VqPObjectAssetScreenJump.h"
#include "screens/VqPGameplaySettings.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

#include "CleanRun.h"

#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class FieldObjectsTest : public CleanRunTest {
protected:
    // Gravity is −10 here, so a zero gravity scale on a body is a real choice.
    b2World world{b2Vec2(0.0f, -10.0f)};

    template <class Object, class Model>
    Object* placed(std::shared_ptr<Model> model, float scale = 1.0f)
    {
        // static_cast trusts the caller to name the right Object type for the model.
        auto* object = static_cast<Object*>(VqPObjectAsset::create(model));
        object->setScale(scale);
        object->createPhysicsBody(&world, false);
        return object;
    }
};

// Gives the modifier `name` both axes.
void setModifier(VqModelObjectLogic& gate, const std::string& name, const CCPoint& value)
{
    // The attribute is marked non-empty first, then given the value on both axes.
    auto* attribute = gate.attributeOfClass<VqAttributePoint>(name);
    attribute->setEmpty(false, true);
    attribute->setValue(value, false);
}

// The operation and the affected asset's id, written as text, are all a gate needs here.
std::shared_ptr<VqModelObjectLogic> logicModel(const std::string& operation, unsigned assetId)
{
    auto gate = makeModel<VqModelObjectLogic>();
    gate->attributeOfClass<VqAttributeStringList>("Affect operation")->setValue(operation, false);
    gate->attributeOfClass<VqAttributeStringList>("Affected asset")->setValue(std::to_string(assetId), false);
    return gate;
}

TEST_F(FieldObjectsTest, TriggersGetSensorBodiesAndTooSmallOutlinesGetNone)
{
    // Scale 0.01 shrinks each trigger's outline below what can make a body.
    for (float scale : {1.0f, 0.01f}) {
        VqPObjectAsset* triggers[] = {
            placed<VqPObjectAsset>(makeModel<VqModelObjectGatekeeper>(), scale),
            placed<VqPObjectAsset>(makeModel<VqModelObjectScreenJump>(), scale),
            placed<VqPObjectAsset>(logicModel("kAdd", 0), scale),
        };
        for (VqPObjectAsset* trigger : triggers) {
            EXPECT_EQ(trigger->typeFlags(), kVqTypeLogic);
            b2Body* body = trigger->body();
            if (scale < 1.0f) {
                // A shrunk trigger may have no body at all, or a body without fixtures.
                EXPECT_TRUE(body == nullptr || body->GetFixtureList() == nullptr);
                continue;
            }
            ASSERT_NE(body, nullptr);
            // Triggers get dynamic bodies that ignore gravity, with sensor fixtures.
            EXPECT_EQ(body->GetType(), b2_dynamicBody);
            EXPECT_EQ(body->GetGravityScale(), 0.0f);
            EXPECT_TRUE(body->GetFixtureList()->IsSensor());
        }
    }
}

TEST_F(FieldObjectsTest, GatekeeperFinishesCharactersAfterPassedAmount)
{
    for (float passedAmount : {0.0f, 2.0f}) {
        auto model = makeModel<VqModelObjectGatekeeper>();
        model->attributeOfClass<VqAttributeFloat>("Passed Amount")->setValue(passedAmount);
        auto* gate = placed<VqPObjectAssetGatekeeper>(model);
        asset_test::TestAsset* other = asset_test::TestAsset::create();
        gate->beginContact(other, nullptr, true);
        // A non-character's contact sets no pending state and adds nothing to the count.
        EXPECT_EQ(other->pendingState(), kVqNoPendingState) << "non-characters pass uncounted";
        EXPECT_EQ(gate->passedCount(), 0);
        for (int contact = 1; contact <= 3; ++contact) {
            asset_test::TestAsset* character = asset_test::TestAsset::create();
            character->setTypeFlags(kVqTypeCharacter);
            gate->beginContact(character, nullptr, true);
            // Contact n finishes the character only when n > passedAmount. With 2, contacts 1 and
            // 2 pass and 3 is finished; with 0, every contact finishes.
            const bool finished = static_cast<float>(contact) > passedAmount;
            EXPECT_EQ(character->pendingState(), finished ? kVqStateFinished : kVqNoPendingState)
                << passedAmount << " contact " << contact;
        }
    }
}

TEST_F(FieldObjectsTest, ScreenJumpFunctionsGiveRestartFlags)
{
    // Each jump function maps to its own restart flag value: 2, 0 and 6.
    EXPECT_EQ(VqPObjectAssetScreenJump::restartFlagsFor("kStartKeepScores"), 2);
    EXPECT_EQ(VqPObjectAssetScreenJump::restartFlagsFor("kStartCheckpointJump"), 0);
    EXPECT_EQ(VqPObjectAssetScreenJump::restartFlagsFor("kStartNew"), 6);
}

TEST_F(FieldObjectsTest, ScreenJumpWithoutCurrentFieldReturnsToIdle)
{
    auto* jump = placed<VqPObjectAssetScreenJump>(makeModel<VqModelObjectScreenJump>());
    // Setting the state directly queues no pending state.
    jump->setState(kVqStateShooting);
    EXPECT_EQ(jump->pendingState(), kVqNoPendingState);
    jump->setPendingState(kVqStateMoving);
    // With no current field, the update turns the pending Moving into Idle, and the next update
    // makes Idle the state.
    jump->update(asset_test::kFrameTime);
    EXPECT_EQ(jump->pendingState(), kVqStateIdle);
    jump->update(asset_test::kFrameTime);
    EXPECT_EQ(jump->state(), kVqStateIdle);
}

struct LogicCase {
    const char* operation;
    CCPoint modifier;
    CCPoint expected;
};

TEST_F(FieldObjectsTest, LogicGateChangesLinearVelocityOfItsAssetsUnits)
{
    // All cases start from velocity (4, 2). Multiply by (−1, 1) gives (−4, 2), and add (1, 1)
    // gives (5, 3). Replace takes the modifier, and an unknown operation leaves (4, 2). The 1e30
    // case only has to stay finite.
    const LogicCase cases[] = {
        {"kMultiply", {-1, 1}, {-4, 2}}, {"kMultiply", {0, 1}, {0, 2}}, {"kAdd", {1, 1}, {5, 3}},
        {"kReplace", {7, 8}, {7, 8}},    {"kOther", {7, 8}, {4, 2}},    {"kMultiply", {1e30f, 1}, {4e30f, 2}},
    };
    for (const LogicCase& test : cases) {
        auto unitModel = unit_test::unitModel();
        unitModel->setMovementType("kMovementLinear");
        auto gateModel = logicModel(test.operation, unitModel->asset()->id());
        setModifier(*gateModel, "Linear Velocity Modifier", test.modifier);
        auto* gate = placed<VqPObjectAssetLogic>(gateModel);
        VqPObjectAssetUnit* unit = unit_test::makeUnit(unitModel);
        unit->setLinearVelocity(CCPoint(4, 2));
        gate->beginContact(unit, nullptr, true);
        // A second contact applies the change again; after two 1e30 multiplies the velocity must
        // still be finite.
        gate->beginContact(unit, nullptr, true);
        const CCPoint twice = unit->linearVelocity();
        EXPECT_TRUE(std::isfinite(twice.x) && std::isfinite(twice.y)) << test.operation;
        if (test.modifier.x != 1e30f) {
            // For every other case, one contact from (4, 2) is checked exactly.
            unit->setLinearVelocity(CCPoint(4, 2));
            gate->beginContact(unit, nullptr, true);
            EXPECT_EQ(unit->linearVelocity().x, test.expected.x) << test.operation;
            EXPECT_EQ(unit->linearVelocity().y, test.expected.y) << test.operation;
        }
    }
}

// Gives the gate's attribute `name` the value text `value` as a model file would, the
// x axis left empty when asked.
template <class Attribute>
void giveModifier(VqModelObjectLogic& gate, const std::string& name, const char* value, bool xEmpty = false)
{
    // Built as a model file would store it. An "isXEmpty" of "true" leaves the x axis empty, so
    // only y is applied.
    CCDictionary* record = CCDictionary::create();
    record->setObject(CCString::create(value), "value");
    if (xEmpty) {
        record->setObject(CCString::create("true"), "isXEmpty");
    }
    gate.attributeOfClass<Attribute>(name)->setFromDictionary(record);
}

// What a unit holds after a gate's contact and its next update. Velocities in model
// units (a physics unit's body velocity converted back), the angular velocity as stored
// or as the body's, the position and rotation the body has after the update.
struct UnitReading {
    // The defaults are the unit's starting state, and each case's expected reading changes only
    // what its modifier touches.
    CCPoint velocity{1, 2};
    float angular = 2.0f;
    CCPoint position{0, 0};
    float rotation = 30.0f;
    CCPoint scale{1, 1};
};

struct GateCase {
    const char* operation;
    const char* attribute;
    const char* value;
    bool xEmpty;
    bool linear;
    UnitReading expected;
};

UnitReading readUnit(VqPObjectAssetUnit& unit, bool linear)
{
    UnitReading reading;
    b2Body* body = unit.body();
    // 0.03125 / 0.05 = 0.625, so the body's velocity (1.6, 3.2) reads back as (1, 2), the starting
    // velocity.
    const float toModel = 0.03125f / 0.05f;
    reading.velocity = linear ? unit.linearVelocity()
                              : CCPoint(body->GetLinearVelocity().x, body->GetLinearVelocity().y) * toModel;
    // Linear units report the angular velocity they store; physics units report their body's.
    reading.angular = linear ? unit.angularVelocity() : body->GetAngularVelocity();
    reading.scale = CCPoint(unit.getScaleX(), unit.getScaleY());
    return reading;
}

TEST_F(FieldObjectsTest, LogicGateTableOverOperationsModifiersAndMovement)
{
    // A velocity scale of 1 keeps the linear modifiers unscaled.
    VqPGameplaySettings::shared().setVelocityScale(1.0f);
    const UnitReading start;
    // Copies the starting reading and applies one case's change.
    const auto with = [&](auto change) {
        UnitReading reading = start;
        change(reading);
        return reading;
    };
    // For physics units the angular modifier counts at 1/32: adding 32 gives 2 + 1 = 3, and
    // replacing with 96 gives 3. Linear units take it whole, giving 34 and 96. An empty x keeps
    // the start x, so replace {7,8} gives (1, 8) and multiply {3,0.5} scales to (1, 0.5).
    const GateCase cases[] = {
        {"kAdd", "Linear Velocity Modifier", "{1,1}", false, false, with([](auto& r) { r.velocity = {2, 3}; })},
        {"kMultiply", "Linear Velocity Modifier", "{-1,1}", false, false, with([](auto& r) { r.velocity = {-1, 2}; })},
        {"kMultiply", "Linear Velocity Modifier", "{0,1}", false, false, with([](auto& r) { r.velocity = {0, 2}; })},
        {"kReplace", "Linear Velocity Modifier", "{7,8}", true, false, with([](auto& r) { r.velocity = {1, 8}; })},
        {"kReplace", "Linear Velocity Modifier", "{7,8}", true, true, with([](auto& r) { r.velocity = {1, 8}; })},
        {"kOther", "Linear Velocity Modifier", "{7,8}", false, false, start},
        {"kAdd", "Angular Velocity Modifier", "32", false, false, with([](auto& r) { r.angular = 3; })},
        {"kAdd", "Angular Velocity Modifier", "32", false, true, with([](auto& r) { r.angular = 34; })},
        {"kMultiply", "Angular Velocity Modifier", "0.5", false, false, with([](auto& r) { r.angular = 1; })},
        {"kReplace", "Angular Velocity Modifier", "96", false, false, with([](auto& r) { r.angular = 3; })},
        {"kReplace", "Angular Velocity Modifier", "96", false, true, with([](auto& r) { r.angular = 96; })},
        {"kOther", "Angular Velocity Modifier", "96", false, false, start},
        {"kAdd", "Position Modifier", "{0,50}", false, false, with([](auto& r) { r.position = {0, 50}; })},
        {"kReplace", "Position Modifier", "{30,40}", true, true, with([](auto& r) { r.position = {0, 40}; })},
        {"kMultiply", "Rotation Modifier", "1", false, false, start},
        {"kAdd", "Rotation Modifier", "15", false, true, with([](auto& r) { r.rotation = 45; })},
        {"kReplace", "Scale Modifier", "{2,2}", false, false, with([](auto& r) { r.scale = {2, 2}; })},
        {"kMultiply", "Scale Modifier", "{3,0.5}", true, true, with([](auto& r) { r.scale = {1, 0.5f}; })},
    };
    for (const GateCase& test : cases) {
        SCOPED_TRACE(std::string(test.operation) + " " + test.attribute + " " + test.value +
                     (test.linear ? " linear" : " physics"));
        auto unitModel = unit_test::unitModel();
        unitModel->setMovementType(test.linear ? "kMovementLinear" : "kMovementPhysics");
        auto gateModel = logicModel(test.operation, unitModel->asset()->id());
        const std::string attribute = test.attribute;
        if (attribute == "Angular Velocity Modifier" || attribute == "Rotation Modifier") {
            giveModifier<VqAttributeFloat>(*gateModel, attribute, test.value);
        } else {
            giveModifier<VqAttributePoint>(*gateModel, attribute, test.value, test.xEmpty);
        }
        auto* gate = placed<VqPObjectAssetLogic>(gateModel);
        VqPObjectAssetUnit* unit = unit_test::makeUnit(unitModel);
        // The rotation is set before the body is made, so the body starts at 30°.
        unit->setRotation(start.rotation);
        unit->createPhysicsBody(&world, false);
        unit->body()->SetType(b2_dynamicBody);
        const float width = asset_test::firstFixtureWidth(*unit->body());
        unit->setLinearVelocity(start.velocity);
        unit->setAngularVelocity(start.angular);
        // Body velocity in body units matching the stored (1, 2) through the 0.625 factor.
        unit->body()->SetLinearVelocity(b2Vec2(1.6f, 3.2f));
        unit->body()->SetAngularVelocity(start.angular);
        gate->beginContact(unit, nullptr, true);
        const UnitReading read = readUnit(*unit, test.linear);
        EXPECT_NEAR(read.velocity.x, test.expected.velocity.x, 1e-4f);
        EXPECT_NEAR(read.velocity.y, test.expected.velocity.y, 1e-4f);
        EXPECT_NEAR(read.angular, test.expected.angular, 1e-4f);
        EXPECT_EQ(read.scale.x, test.expected.scale.x);
        EXPECT_EQ(read.scale.y, test.expected.scale.y);
        // Scale modifiers change the node's scale but leave the fixture's width as it was.
        EXPECT_EQ(asset_test::firstFixtureWidth(*unit->body()), width) << "the body keeps its shape";
        // Position and rotation changes are applied at the unit's update, not at contact.
        unit->update(asset_test::kFrameTime);
        const b2Vec2 at = unit->body()->GetPosition();
        EXPECT_NEAR(at.x * asset_test::kPointsPerMetre, test.expected.position.x, 1e-3f) << "queued for the update";
        EXPECT_NEAR(at.y * asset_test::kPointsPerMetre, test.expected.position.y, 1e-3f);
        // The body angle is in radians and turns the other way, so it is negated and multiplied by
        // 57.29578 to compare in degrees.
        EXPECT_NEAR(-unit->body()->GetAngle() * 57.29578f, test.expected.rotation, 1e-3f);
    }
}

TEST_F(FieldObjectsTest, LogicGateReplacesRelativeToAMovedGateOutsideWorldSpace)
{
    auto unitModel = unit_test::unitModel();
    auto gateModel = logicModel("kReplace", unitModel->asset()->id());
    giveModifier<VqAttributePoint>(*gateModel, "Position Modifier", "{0,50}");
    gateModel->attributeOfClass<VqAttributeBool>("World Space")->setValue(false);
    // The gate's model stands at (200, 300) while the placed gate stands at (300, 300), a move of
    // 100 in x.
    gateModel->setPosition(CCPoint(200, 300));
    auto* gate = placed<VqPObjectAssetLogic>(gateModel);
    gate->setPosition(CCPoint(300, 300));
    VqPObjectAssetUnit* unit = unit_test::makeUnit(unitModel);
    unit->createPhysicsBody(&world, false);
    gate->beginContact(unit, nullptr, true);
    unit->update(asset_test::kFrameTime);
    unit->update(asset_test::kFrameTime);
    // With World Space off, the replace {0, 50} is taken relative to the gate's move, giving (100,
    // 50).
    EXPECT_FLOAT_EQ(unit->getPositionX(), 100.0f) << "the gate's 100-point move";
    EXPECT_FLOAT_EQ(unit->getPositionY(), 50.0f);
}

TEST_F(FieldObjectsTest, LogicGateIgnoresOtherAndAssetlessUnits)
{
    // No unit has asset 12345, and the assetless model has no asset to match at all.
    auto gateModel = logicModel("kReplace", 12345);
    setModifier(*gateModel, "Scale Modifier", CCPoint(2, 2));
    auto* gate = placed<VqPObjectAssetLogic>(gateModel);
    auto assetless = makeModel<VqModelObjectAssetUnit>();
    for (auto model : {unit_test::unitModel(), assetless}) {
        VqPObjectAssetUnit* unit = unit_test::makeUnit(model);
        gate->beginContact(unit, nullptr, true);
        EXPECT_EQ(unit->getScaleX(), 1.0f);
    }
}

TEST_F(FieldObjectsTest, PathLetsFollowersGoWhenDestroyedWithoutCleanup)
{
    // Made with new and freed by release below. The follower is retained so that it outlives the
    // path.
    auto* path = new VqPObjectAssetPath(makeModel<VqModelObjectPath>());
    asset_test::TestAsset* follower = asset_test::TestAsset::create();
    follower->retain();
    follower->createPhysicsBody(&world, false);
    ASSERT_NE(follower->body(), nullptr);
    path->attachObject(follower);
    ASSERT_EQ(path->followers().size(), 1u);
    EXPECT_EQ(follower->typeFlags() & kVqTypeOnPath, kVqTypeOnPath);
    // Attaching flags the follower as on the path and turns its movement off.
    EXPECT_FALSE(follower->isMovementEnabled());
    path->attachObject(follower);
    EXPECT_EQ(path->followers().size(), 1u) << "a follower is taken once";
    // Destroying the path hands the follower back: the flag cleared, movement on, and gravity
    // scale back at 1.
    path->release();
    EXPECT_EQ(follower->typeFlags() & kVqTypeOnPath, 0);
    EXPECT_TRUE(follower->isMovementEnabled());
    EXPECT_EQ(follower->body()->GetGravityScale(), 1.0f);
    // Finished before its last release.
    follower->setState(kVqStateFinished);
    follower->release();
}

TEST_F(FieldObjectsTest, AssetsPathSkipsAssetlessObjects)
{
    auto pathModel = makeModel<VqModelObjectPath>();
    // Looks for assets within 100 points. Only the unit without an asset and the path itself are
    // children of the layer.
    pathModel->attributeOfClass<VqAttributeStringList>("Affected Asset")->setValue("kAssets", false);
    pathModel->attributeOfClass<VqAttributeFloat>("Search Radius")->setValue(100.0f);
    auto* path = static_cast<VqPObjectAssetPath*>(VqPObjectAsset::create(pathModel));
    auto* layer = CCNode::create();
    VqPObjectAssetUnit* unit = unit_test::makeUnit(makeModel<VqModelObjectAssetUnit>());
    asset_test::TestAsset* bodied = asset_test::TestAsset::create();
    bodied->createPhysicsBody(&world, false);
    layer->addChild(unit);
    layer->addChild(path);
    path->attachObjectsInRange(layer->getChildren());
    EXPECT_TRUE(path->followers().empty());
    // With no followers, pointAt(−1) is expected at the path's own x.
    EXPECT_EQ(path->pointAt(-1).x, path->getPositionX());
}

} // namespace
