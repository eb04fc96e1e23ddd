// Numbers that are no finite number, far past any game's, or the largest a float holds
// (whose products overflow), in the models that place and move bodies, each on a running
// field for three seconds of frames: Box2D never aborts, every body stays at a finite
// place with a finite velocity, the character stays finite (or dies as on a normal fall),
// and the run can still end. Values are stored as a package stores them: unclamped,
// whatever the number.
#include "CharacterFieldSupport.h"
#include "ModelTestSupport.h"
#include "PowerupTestSupport.h"

#include "../../objects/units/UnitTestSupport.h"

#include "catalogue/assets/VqModelAssetPowerup.h"
#include "catalogue/behaviour/VqModelComponentMove.h"
#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/fieldobjects/VqModelObjectLogic.h"
#include "catalogue/fieldobjects/VqModelObjectPath.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeString.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/components/VqComponentMove.h"
#include "objects/field/VqPObjectAssetPath.h"
#include "screens/VqPScreenScene.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using character_test::CharacterFieldTest;

constexpr int kThreeSeconds = 180;
const CCPoint kCharacterStart(100.0f, 120.0f);

bool finite(const CCPoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// Stores `value` and its variation `spread` in `model`'s attribute `name` as a model file
// holds them: read back unclamped.
template <class Value>
void store(VqModel& model, const std::string& name, const Value& value, const Value& spread = Value())
{
    PackedRecord record = model_test::roundTrip([&](VqMessagePack& map) {
        map.set(VqKeyName("value"), value);
        map.set(VqKeyName("variableValue"), spread);
        map.set(VqKeyName("isEmpty"), false);
        map.set(VqKeyName("isXEmpty"), false);
        map.set(VqKeyName("isYEmpty"), false);
    });
    ASSERT_NE(model.attribute(name), nullptr) << name;
    model.attribute(name)->unpack(record.map);
}

class HostileNumbers;

struct HostileRow {
    const char* name;
    // Before the character is placed: its asset's models.
    std::function<void(HostileNumbers&, float)> beforeCharacter;
    // Once the character stands.
    std::function<void(HostileNumbers&, float)> arrange;
};

// Names the row in a test's parameters.
void PrintTo(const HostileRow& row, std::ostream* out)
{
    *out << row.name;
}

class HostileNumbers : public CharacterFieldTest, public ::testing::WithParamInterface<std::tuple<HostileRow, float>> {
public:
    void SetUp() override
    {
        CharacterFieldTest::SetUp();
        VqMessagePack::setKeys(model_test::testKeys());
    }

    // A unit of a dynamic obstacle standing on the platform beside the character; its
    // model is changed by `change` before the field makes it.
    VqPObject* addUnit(const std::string& movement, const std::function<void(VqModelObjectAssetUnit&)>& change)
    {
        unit = unit_test::unitModel();
        unit->setMovementType(movement);
        unit->setPosition(CCPoint(160.0f, 125.0f));
        change(*unit);
        return field->createObject(unit, 0, CCPoint(), false);
    }
    // A transform gate over a physics unit, changing it by `operation` with what `give`
    // stores.
    void addGate(const std::string& operation, const std::function<void(VqModelObjectLogic&)>& give)
    {
        addUnit("kMovementPhysics", [](VqModelObjectAssetUnit&) {});
        auto gate = makeModel<VqModelObjectLogic>();
        gate->attributeOfClass<VqAttributeStringList>("Affect operation")->setValue(operation, false);
        gate->attributeOfClass<VqAttributeStringList>("Affected asset")
            ->setValue(std::to_string(unit->asset()->id()), false);
        gate->setPosition(CCPoint(160.0f, 125.0f));
        give(*gate);
        ASSERT_NE(field->createObject(gate, 0, CCPoint(), false), nullptr);
    }
    // A path around the character that takes characters along its points.
    void addPath(const std::function<void(VqModelObjectPath&)>& change, const CCPoint& point = CCPoint(200, 0))
    {
        auto path = makeModel<VqModelObjectPath>();
        // As a package stores them: the editor's text form would turn a point that is no
        // number into the origin before it reached the path.
        PackedRecord record = model_test::roundTrip([&](VqMessagePack& map) {
            map.set(VqKeyName("id"), path->id());
            map.set(VqKeyName("points"), std::vector<CCPoint>{point});
        });
        path->unpack(record.map);
        ASSERT_EQ(path->points().size(), 1u);
        path->attributeOfClass<VqAttributeStringList>("Affected Asset")->setValue("kCharacter", false);
        path->setPosition(kCharacterStart);
        change(*path);
        VqPObject* made = field->createObject(path, 0, CCPoint(), false);
        ASSERT_NE(made, nullptr);
        made->setMovementEnabled(true);
    }
    // A move component on the character's asset, started as its trigger would.
    void addMove(const std::string& operation, float value)
    {
        auto move = makeModel<VqModelComponentMove>();
        move->attributeOfClass<VqAttributeStringList>("Mathematical Operation")->setValue(operation, false);
        store(*move, "Linear Velocity", CCPoint(value, value));
        store(*move, "Angular Velocity", value);
        asset->addChild(move, true);
    }
    void startMoves()
    {
        for (VqComponent* component : character->components()) {
            if (auto* move = dynamic_cast<VqComponentMove*>(component)) {
                move->setActive(true);
            }
        }
    }

    void expectBodiesFinite(const std::string& when)
    {
        for (const b2Body* body = world()->GetBodyList(); body != nullptr; body = body->GetNext()) {
            EXPECT_TRUE(body->GetPosition().IsValid() && std::isfinite(body->GetAngle())) << when;
            EXPECT_TRUE(body->GetLinearVelocity().IsValid() && std::isfinite(body->GetAngularVelocity())) << when;
        }
        if (!character->isGone()) {
            EXPECT_TRUE(finite(character->getPosition())) << when;
        }
    }

    using CharacterFieldTest::asset;
    using CharacterFieldTest::field;
    VqPObjectAssetCharacter* character = nullptr;
    std::shared_ptr<VqModelObjectAssetUnit> unit;
};

const auto nothing = [](HostileNumbers&, float) {};

const HostileRow kRows[] = {
    {"UnitPosition", nothing,
     [](HostileNumbers& t, float v) {
         t.addUnit(
             "kMovementPhysics", [v](VqModelObjectAssetUnit& unit) { store(unit, "Position", CCPoint(v, v)); });
     }},
    {"UnitLinearVelocity", nothing,
     [](HostileNumbers& t, float v) {
         t.addUnit("kMovementPhysics", [v](VqModelObjectAssetUnit& unit) {
             store(unit, "Linear Velocity", CCPoint(v, v));
         });
     }},
    {"UnitLinearVelocityVariation", nothing,
     [](HostileNumbers& t, float v) {
         t.addUnit("kMovementPhysics", [v](VqModelObjectAssetUnit& unit) {
             store(unit, "Linear Velocity", CCPoint(1, 1), CCPoint(v, v));
         });
     }},
    {"UnitAngularVelocity", nothing,
     [](HostileNumbers& t, float v) {
         t.addUnit("kMovementPhysics", [v](VqModelObjectAssetUnit& unit) {
             store(unit, "Angular Velocity", v, v);
         });
     }},
    {"LinearUnitVelocities", nothing,
     [](HostileNumbers& t, float v) {
         t.addUnit("kMovementLinear", [v](VqModelObjectAssetUnit& unit) {
             store(unit, "Linear Velocity", CCPoint(v, v), CCPoint(v, v));
             store(unit, "Angular Velocity", v, v);
         });
     }},
    {"MoveReplace", [](HostileNumbers& t, float v) { t.addMove("kReplace", v); },
     [](HostileNumbers& t, float) { t.startMoves(); }},
    {"MoveAdd", [](HostileNumbers& t, float v) { t.addMove("kAdd", v); },
     [](HostileNumbers& t, float) { t.startMoves(); }},
    {"PathSpeed", nothing,
     [](HostileNumbers& t, float v) {
         t.addPath([v](VqModelObjectPath& path) { store(path, "Speed", v); });
     }},
    {"PathAttractionForce", nothing,
     [](HostileNumbers& t, float v) {
         t.addPath([v](VqModelObjectPath& path) { store(path, "Attraction Force", v); });
     }},
    {"PathPoints", nothing,
     [](HostileNumbers& t, float v) {
         t.addPath([](VqModelObjectPath&) {}, CCPoint(v, v));
     }},
    {"GatePositionModifier", nothing,
     [](HostileNumbers& t, float v) {
         t.addGate(
             "kAdd", [v](VqModelObjectLogic& gate) { store(gate, "Position Modifier", CCPoint(v, v)); });
     }},
    {"GatePositionFactor", nothing,
     [](HostileNumbers& t, float v) {
         t.addGate(
             "kMultiply", [v](VqModelObjectLogic& gate) { store(gate, "Position Modifier", CCPoint(v, v)); });
     }},
    {"GateRotationModifier", nothing,
     [](HostileNumbers& t, float v) {
         t.addGate(
             "kReplace", [v](VqModelObjectLogic& gate) { store(gate, "Rotation Modifier", v); });
     }},
    {"GateVelocityModifiers", nothing,
     [](HostileNumbers& t, float v) {
         t.addGate("kReplace", [v](VqModelObjectLogic& gate) {
             store(gate, "Linear Velocity Modifier", CCPoint(v, v));
             store(gate, "Angular Velocity Modifier", v);
         });
     }},
    // The fall runs while the defeated animation plays; without one the character is gone
    // at once.
    {"FallAttribute",
     [](HostileNumbers& t, float v) {
         store(*t.asset, "Fall Attribute", v);
         auto defeated = character_test::animationWithFrames(1);
         screen_test::setAttribute<VqAttributeFloat>(*defeated, "Duration", 1.5f);
         screen_test::setAttribute<VqAttributeAnimation>(*t.asset, "Defeated Animation", defeated);
     },
     [](HostileNumbers& t, float) { t.character->setKilled(); }},
    // A computed point, not a model's value: the characters' centre once a character
    // stands somewhere that is no number.
    {"PowerupSpawnedAtCharactersCentre", nothing,
     [](HostileNumbers& t, float v) {
         t.character->setPosition(CCPoint(v, v));
         auto powerup = makeModel<VqModelAssetPowerup>();
         powerup->setBoxCollisionShape(CCSize(40.0f, 40.0f), CCPoint(20.0f, 20.0f));
         screen_test::setAttribute<VqAttributeAnimation>(*powerup, "Idle Animation", makeModel<VqModelAnimation>());
         t.field->spawnPowerup(powerup, true);
     }},
};

TEST_P(HostileNumbers, BodiesStayFiniteAndTheRunCanEnd)
{
    const auto& [row, value] = GetParam();
    ASSERT_NE(startFlatField(), nullptr);
    row.beforeCharacter(*this, value);
    character = placeCharacter(kCharacterStart);
    ASSERT_NE(character, nullptr);
    // The field lets a finished character go; a row may finish it early.
    character->retain();
    row.arrange(*this, value);
    for (int second = 1; second <= 3; ++second) {
        runFrames(kThreeSeconds / 3);
        expectBodiesFinite("after " + std::to_string(second) + " s");
    }
    character->setKilled();
    runFrames(kThreeSeconds);
    EXPECT_TRUE(character->isGone()) << "the run ends as when a character dies";
    character->release();
}

const float kHostileValues[] = {std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(),
                                1.0e30f,
                                -1.0e30f,
                                FLT_MAX,
                                -FLT_MAX};

std::string valueName(float value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    const std::string sign = value < 0.0f ? "Minus" : "Plus";
    if (std::isinf(value)) {
        return sign + "Inf";
    }
    return sign + (std::fabs(value) == FLT_MAX ? "Max" : "1e30");
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileNumbers, ::testing::Combine(::testing::ValuesIn(kRows), ::testing::ValuesIn(kHostileValues)),
                         [](const ::testing::TestParamInfo<std::tuple<HostileRow, float>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    valueName(std::get<1>(info.param));
                         });

} // namespace
