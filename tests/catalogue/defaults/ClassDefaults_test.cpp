// Every class of the game objects, widgets, nodes and behaviour components, as a table
// of what a new model holds: its name, then its own attributes in pack order with
// their types and defaults. Whatever the class inherits comes first, unchanged.
#include "CatalogueTestSupport.h"
#include "AttributeText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace catalogue_test;

namespace {

// One table row: the class to create, the default name it should get, the base class whose
// attributes come before its own, and its own attributes as name and text pairs in pack order.
struct ClassDefaults {
    const char* className;
    const char* defaultName;
    // The registered class whose attributes come first; none: only "Name".
    const char* base;
    // Texts use attributeText's format, such as "float 50 in [0,100]" or "point (0,0) empty".
    // Names must match the stored names exactly, because the attributes are looked up by name.
    std::vector<std::pair<std::string, std::string>> attributes;
};

// Built once on first use as a function-local static, and shared by both tests below.
const std::vector<ClassDefaults>& classDefaults()
{
    // Node rows show link attributes as their connection mode, and the particles row shows an
    // attribute class that has no formatter by its class name.
    static const std::vector<ClassDefaults> table = {
        {"VqModelComponentCharacterGameplaySettings", "Character Gameplay Settings", nullptr,
         {{"Max Speed", "point (27,0)"}, {"Bounce Force", "point (0,50)"}, {"Jump Force", "point (0,0)"},
          {"Jump Timeout", "float 0.25"}, {"Jump Counter", "float 0"}, {"Ground Threshold", "float 0.01"},
          {"Jump From Ground", "bool false"}, {"Left Lean Force", "float 0"}, {"Right Lean Force", "float 0"},
          {"Platform Friction", "float 0"}, {"Rotation Drag", "float 1"}, {"Air Drag", "point (1,1)"},
          {"Direct Movement", "bool false"}, {"Forced Movement", "bool true"}, {"Fixed Rotation", "bool false"},
          {"Image Direction", "bool false"}}},
        {"VqModelComponentCharacterIcon", "Character Icon", nullptr,
         {{"Regular Icon", "animation none"}, {"Locked Icon", "animation none"}, {"Selected Icon", "animation none"}}},
        {"VqModelComponentDamage", "Damage", nullptr, {{"Damage", "float 1"}, {"Damage delay", "float 0"}}},
        {"VqModelComponentDeletionThreshold", "Object Deletion Threshold", nullptr,
         {{"Back Deletion Threshold", "float 300"}, {"Sides Deletion Threshold", "float 550"}}},
        {"VqModelComponentForcedMovement", "Forced Movement", nullptr,
         {{"Froce Min", "float 3"}, {"Force Max", "float 10"}, {"Force Increase", "float 0.1"}}},
        {"VqModelComponentIsoJump", "Ghost Jump", nullptr,
         {{"Jump Velocity", "point (0,50)"}, {"Jump Gravity", "point (0,100)"}, {"Jump Speed", "float 1"},
          {"Jump Duration", "float 0.75"}, {"Jump Timeout", "float 0.25"}, {"Jump Count", "float 1"},
          {"Continuous Jump", "bool false"}, {"Activate On Release", "bool false"}, {"Event", "list \"\""},
          {"Syncronize Animation", "bool false"}, {"Collision Shape", "shape model"}, {"Animation", "animation none"},
          {"Ground", "animation none"}, {"Jump Sound", "sound none"}, {"Double Jump Sound", "sound none"}}},
        {"VqModelComponentMotor", "Motor", nullptr,
         {{"Linear Velocity", "point (0,0)"}, {"Angular Velocity", "float 0"}, {"Event", "list \"\""},
          {"Linear Multiplier", "point (1,1)"}, {"Angular Multiplier", "float 1"}, {"Affected asset", "list \"\""}}},
        {"VqModelComponentMove", "Advanced Move", nullptr,
         {{"Collision Shape", "shape model"}, {"Animation", "animation none"}, {"Sound", "sound none"},
          {"Activate On Release", "bool false"}, {"Forced Switch Button", "bool false"},
          {"Linear Velocity", "point (0,0) empty"}, {"Angular Velocity", "float 0 empty"},
          {"Mathematical Operation", "list \"\""}, {"Event", "list \"\""}, {"Affected asset", "list \"\""},
          {"Timeout", "float 0"}}},
        {"VqModelComponentRotationMapper", "Rotation Mapper", nullptr, {{"Animation", "animation none"}}},
        {"VqModelComponentSlide", "Slide", nullptr,
         {{"Collision Shape", "shape none"}, {"Animation", "animation none"}, {"Event", "list \"\""},
          {"Slide Sound", "sound none"}}},
        {"VqModelComponentSpawner", "Spawner", nullptr,
         {{"Spawn Rate", "float 1 varies"}, {"Spawn Action", "list \"\""}}},
        {"VqModelComponentWakeup", "Wake Up", nullptr,
         {{"Wake Up", "list \"\""}, {"Wakeup Distance", "float 0"}, {"Sleep", "list \"\""},
          {"Sleep Distance", "float 0"}}},
        {"VqModelObjectGatekeeper", "Gatekeeper", "VqModelObjectAsset", {{"Passed Amount", "float 1"}}},
        {"VqModelObjectGroup", "My Group Layer", "VqModelObject",
         {{"Auto Depth Sorting", "bool false"}, {"Sort Direction", "list \"\""}, {"Sort Order", "list \"\""}}},
        {"VqModelObjectInstance", "", "VqModelObject", {{"Reference", "object none"}}},
        {"VqModelObjectLogic", "Transform", "VqModelObjectAsset",
         {{"Position Modifier", "point (0,0) empty"}, {"Rotation Modifier", "float 0 empty"},
          {"Scale Modifier", "point (0,0) empty"}, {"World Space", "bool true"},
          {"Linear Velocity Modifier", "point (0,0) empty"}, {"Angular Velocity Modifier", "float 0 empty"},
          {"Affected asset", "list \"\""}, {"Affect operation", "list \"\""}}},
        {"VqModelObjectMirror", "Mirror", "VqModelObjectAsset", {{"Color", "color (255,255,255,255)"}}},
        {"VqModelObjectScreenJump", "Menu Jump", "VqModelObjectAsset",
         {{"Function", "list \"\""}, {"Pause Current World", "bool false"}}},
        {"VqModelObjectParticles", "Particle", "VqModelObjectAsset", {{"Emitters", "VqAttributeParticlesEmitters"}}},
        {"VqModelObjectParticlesEmitter", "", "VqModelObjectAsset",
         {{"Texture", "sprite none excluded"}, {"Total Particles", "float 150"}, {"Emission Rate", "float 50"},
          {"Blend Additive", "bool false"}, {"Start Size", "float 50 varies"}, {"End Size", "float 50 varies"},
          {"Start Spin", "float 0 varies"}, {"End Spin", "float 0 varies"}, {"Gravity", "point (0,0)"},
          {"Radial Acceleration", "float 0 varies"}, {"Speed", "float 60 ±20 varies"},
          {"Angle", "float 90 ±10 varies"}, {"Life", "float 3 ±0.25 varies"},
          {"Color", "gradient 0:(1,1,1,1) 1:(0,0,0,1) flagged"},
          {"Color Variation", "gradient 0:(0,0,0,0) 1:(0,0,0,0) flagged"}, {"Position Type", "list \"\""}}},
        {"VqModelObjectPath", "Path", "VqModelObjectAsset",
         {{"Search Radius", "float 50"}, {"Speed", "float 50"}, {"Attraction Force", "float 50 in [0,100]"},
          {"Keep Velocity", "bool true"}, {"Image Direction", "bool false"}, {"Play Mode", "list \"\""},
          {"Affected Asset", "list \"\""}, {"Object Asset", "list \"\""}, {"Image Transition", "list \"\""}}},
        {"VqModelObjectTeleport", "Portal", "VqModelObjectAsset",
         {{"Group ID", "float 0"}, {"Delete Input Object", "bool true"}, {"Single Use", "bool true"},
          {"Exit Only", "bool false"}, {"Search Radius", "float 600"}}},
        {"VqModelObjectTrail", "Trail", "VqModelObjectAsset",
         {{"Texture", "sprite none excluded"}, {"Start Width", "float 15"}, {"End Width", "float 5"},
          {"Speed", "float 50"}, {"Length", "float 300"}, {"Wave Height", "float 0"}, {"Wave Length", "float 50"}}},
        {"VqModelObjectLight", "Light", "VqModelObjectAsset",
         {{"Radius", "float 25"}, {"Color", "color (255,255,255,255)"}, {"Cast Shadow", "bool false"}}},
        {"VqModelObjectLoadingBar", "Loading Bar", "VqModelObject", {}},
        {"VqModelObjectSwipeControl", "", "VqModelObject", {}},
        {"VqNodeScene", "New World 1", nullptr,
         {{"Position", "point (0,0)"}, {"Load", "link source"}, {"UI", "link follower"}}},
        {"VqNodeUI", "New UI 1", nullptr, {{"Position", "point (0,0)"}, {"Load", "link source"}}},
        {"VqNodeUIStart", "New UI 1", nullptr,
         {{"Position", "point (0,0)"}, {"---", "link"}, {"Load", "link follower"}}},
    };
    return table;
}

using ClassDefaultsTest = CatalogueTest;

TEST_F(ClassDefaultsTest, NewModelsHoldTheirNameAttributesAndDefaultsInPackOrder)
{
    for (const ClassDefaults& expected : classDefaults()) {
        SCOPED_TRACE(expected.className);
        // Created by class name through the controller, so a row whose class is not registered
        // stops here.
        auto model = controller().createModel(expected.className);
        ASSERT_NE(model, nullptr) << "not registered";
        EXPECT_EQ(model->name(), expected.defaultName);

        // The expected order starts with the base class's full pack order, read from a live base
        // model, or with Name alone when there is no base. The row's own attributes are then
        // appended.
        std::vector<std::string> names{"Name"};
        if (expected.base) {
            names = attributeNames(*controller().createModel(expected.base));
        }
        for (const auto& [name, text] : expected.attributes) {
            names.push_back(name);
            // ASSERT_NE ends the test when a listed attribute is missing, before its text is read.
            const VqBaseAttribute* attribute = model->attribute(name);
            ASSERT_NE(attribute, nullptr) << name;
            EXPECT_EQ(attributeText(*attribute), text) << name;
        }
        // Checked after the loop, so an attribute the class packs but the row leaves out, or a
        // wrong order, fails here even when every listed text matched.
        EXPECT_EQ(attributeNames(*model), names);
    }
}

TEST_F(ClassDefaultsTest, CopiesKeepEveryDefault)
{
    for (const ClassDefaults& expected : classDefaults()) {
        SCOPED_TRACE(expected.className);
        // A fresh model is cloned and each of the row's own attributes is compared with the same
        // text, so a copy that drops or changes a default is reported by the attribute's name.
        // Inherited attributes are not checked in this test.
        auto copy = controller().createModel(expected.className)->clone(false, false);
        for (const auto& [name, text] : expected.attributes) {
            ASSERT_NE(copy->attribute(name), nullptr) << name;
            EXPECT_EQ(attributeText(*copy->attribute(name)), text) << name;
        }
    }
}

} // namespace
