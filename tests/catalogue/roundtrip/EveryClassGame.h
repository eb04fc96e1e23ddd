// EveryClassGame: a game that holds one model of every registered class, each value
// attribute changed from its default, linked by children, model references and
// screen-graph links (one of them a link the node's class does not declare), with the
// outlines' and the path's points; plus the extra sprite containers, animations and
// outlines its references need. It writes itself as a description for the package
// writer, so a test can load the written game and compare every model with its origin.
#pragma once

#include "CatalogueTestSupport.h"

#include "catalogue/fieldobjects/VqAttributeParticlesEmitters.h"
#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/objects/VqModelAsset.h"
#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/fieldobjects/VqModelObjectPath.h"
#include "catalogue/media/VqModelPolygon.h"
#include "catalogue/nodes/VqNode.h"
#include "catalogue/media/VqModelSound.h"
#include "catalogue/media/VqModelSpriteContainer.h"
#include "catalogue/VqNumberPreset.h"
#include "model/VqAttributeColor.h"
#include "model/VqAttributeEnum.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeGradient.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeSimpleValues.h"
#include "model/VqAttributeSprite.h"
#include "model/VqAttributeString.h"
#include "model/VqModelController.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace catalogue_test {

// Builds, in its constructor, one model of every registered class plus the owned reference
// targets, then changes values, sets references, adds children, links nodes and adds points, in
// that order; description() then writes every model grouped by class. The steps share m_models and
// m_instances, and each step expects the earlier ones done: references need the owned targets, and
// points go to every outline in m_models, owned ones included.
class EveryClassGame {
public:
    // Makes the models with the controller's ids; none is registered except the
    // general settings, which the controller always holds.
    EveryClassGame();

    // Every model made, in making order: the registered classes' instances first, then the owned
    // reference targets.
    const std::vector<std::shared_ptr<VqModel>>& models() const { return m_models; }
    // The description's JSON text.
    std::string description() const;

private:
    std::shared_ptr<VqModel> make(const std::string& className);
    // map::at throws std::out_of_range when no model of that class was made, so a name missing
    // from the registry stops the caller.
    const std::shared_ptr<VqModel>& instance(const std::string& className) const { return m_instances.at(className); }
    void makeOwnedReferenceTargets();
    void changeEveryValue();
    void setReferences();
    void addChildren();
    void linkNodes();
    void addPoints();
    std::shared_ptr<VqModel> referenceTarget(const VqModel& owner, const VqBaseAttribute& attribute) const;

    std::vector<std::shared_ptr<VqModel>> m_models;
    // One model per registered class name; the steps reach the shared models through it.
    std::map<std::string, std::shared_ptr<VqModel>> m_instances;
    // Sprite, animation and outline references each get a model of their own.
    std::map<const VqBaseAttribute*, std::shared_ptr<VqModel>> m_ownedTargets;
};

} // namespace catalogue_test

namespace catalogue_test::every_class {

// ---- JSON texts --------------------------------------------------------------------

inline std::string jsonString(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

// Appends an item to a JSON list or object body (which starts after `opening`
// characters), with a comma before every item but the first.
inline void appendItem(std::string& body, std::size_t opening, const std::string& item)
{
    // A list opened with "[" passes 1, so the first item (body size 1) gets no comma and each
    // later one does; bodies that start empty pass 0.
    if (body.size() > opening) {
        body += ',';
    }
    body += item;
}

// Nine significant digits bring every float back exactly.
inline std::string jsonNumber(double value)
{
    char text[32];
    // %.9g also drops trailing zeros: 40.25 prints as 40.25 and 0.375 as 0.375.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

inline std::string jsonBool(bool value)
{
    return value ? "true" : "false";
}

inline std::string jsonNumbers(std::initializer_list<double> values)
{
    std::string json = "[";
    for (double value : values) {
        appendItem(json, 1, jsonNumber(value));
    }
    return json + "]";
}

inline std::string jsonPoint(const CCPoint& point)
{
    return jsonNumbers({point.x, point.y});
}

inline std::string jsonPoints(const std::vector<CCPoint>& points)
{
    std::string json = "[";
    for (const CCPoint& point : points) {
        appendItem(json, 1, jsonPoint(point));
    }
    return json + "]";
}

// {"type": T, "value": V, ...further fields}
inline std::string typedRecord(const char* type, const std::string& value, const std::string& further = "")
{
    // further follows the value directly, so it must bring its own leading comma:
    // typedRecord("enum", "1") gives {"type":"enum","value":1}.
    return std::string("{\"type\":\"") + type + "\",\"value\":" + value + further + "}";
}

// ---- attribute kinds ---------------------------------------------------------------

// How the game changes one class of attribute (k: a number of the attribute's own) and
// how the description writes it; an empty record writes nothing.
struct AttributeKind {
    // Compared with the attribute's typeHash() for equality, so only attributes of exactly this
    // class match.
    unsigned hash;
    // Called once per attribute, with a k that differs for every attribute changed.
    void (*change)(VqBaseAttribute& attribute, int k);
    std::string (*record)(const VqBaseAttribute& attribute);
};

template <class A>
inline const A& as(const VqBaseAttribute& attribute)
{
    // An unchecked cast: callers reach it only after the attribute's type hash matched A.
    return static_cast<const A&>(attribute);
}
template <class A>
inline A& as(VqBaseAttribute& attribute)
{
    return static_cast<A&>(attribute);
}

template <class A>
inline std::string fundamentalRecord(const char* type, const VqBaseAttribute& attribute)
{
    const A& number = as<A>(attribute);
    // The record carries the value, the variable value and whether the number is empty.
    return typedRecord(type, jsonNumber(number.value()),
                       ",\"variableValue\":" + jsonNumber(number.variableValue()) +
                           ",\"isEmpty\":" + jsonBool(number.isEmpty()));
}

inline std::string boolRecord(const VqBaseAttribute& attribute)
{
    const auto& flag = as<VqAttributeBool>(attribute);
    return typedRecord("bool", jsonBool(flag.value()),
                       ",\"variableValue\":" + jsonBool(flag.variableValue()) + ",\"isEmpty\":" + jsonBool(flag.isEmpty()));
}

inline std::string pointRecord(const VqBaseAttribute& attribute)
{
    const auto& point = as<VqAttributePoint>(attribute);
    // Point records carry emptiness per axis, isXEmpty and isYEmpty, in place of isEmpty.
    return typedRecord("point", jsonPoint(point.value()),
                       ",\"variableValue\":" + jsonPoint(point.variableValue()) +
                           ",\"isXEmpty\":" + jsonBool(point.isXEmpty()) + ",\"isYEmpty\":" + jsonBool(point.isYEmpty()));
}

inline std::string stringMapRecord(const VqBaseAttribute& attribute)
{
    std::string json = "{";
    // Entries are written in the map's own iteration order.
    for (const auto& [key, value] : as<VqAttributeStringMap>(attribute).value()) {
        appendItem(json, 1, jsonString(key) + ":" + jsonString(value));
    }
    return typedRecord("stringMap", json + "}");
}

inline std::string colourNumbers(const ccColor4F& colour)
{
    return jsonNumbers({colour.r, colour.g, colour.b, colour.a});
}

inline std::string gradientRecord(const VqBaseAttribute& attribute)
{
    std::string stops = "[";
    // Each stop is written as {"pos": position, "color": [r, g, b, a]}.
    for (const auto& [position, colour] : as<VqAttributeGradient>(attribute).stops()) {
        appendItem(stops, 1, "{\"pos\":" + jsonNumber(position) + ",\"color\":" + colourNumbers(colour) + "}");
    }
    return typedRecord("gradient", stops + "]");
}

template <class A>
inline std::string enumRecord(const VqBaseAttribute& attribute)
{
    return typedRecord("enum", std::to_string(as<A>(attribute).number()));
}

template <class A>
inline void changeEnum(VqBaseAttribute& attribute, int)
{
    // The enum is changed the way a loaded record would change it: a dictionary whose "value" is
    // the text "1".
    CCDictionary* record = CCDictionary::create();
    record->setObject(CCString::create("1"), "value");
    as<A>(attribute).setFromDictionary(record);
}

template <class A>
inline void changeNumber(VqBaseAttribute& attribute, int k)
{
    // The value becomes 3 + k in the attribute's own value type: the attribute changed with k = 1
    // becomes 4.
    as<A>(attribute).setValue(static_cast<decltype(as<A>(attribute).value())>(3 + k));
}

inline const std::vector<AttributeKind>& attributeKinds()
{
    static const std::vector<AttributeKind> kinds = {
        {typeHashOf<VqAttributeFloat>(),
         [](VqBaseAttribute& a, int k) {
             // Value k + 0.375, then presetNumber with 0.25 * (k % 4) and a flag true for even k:
             // k = 6 gives 6.375, 0.5 and true.
             as<VqAttributeFloat>(a).setValue(static_cast<float>(k) + 0.375f);
             presetNumber(&as<VqAttributeFloat>(a), 0.25f * static_cast<float>(k % 4), k % 2 == 0);
         },
         [](const VqBaseAttribute& a) { return fundamentalRecord<VqAttributeFloat>("float", a); }},
        {typeHashOf<VqAttributeInt>(), changeNumber<VqAttributeInt>,
         [](const VqBaseAttribute& a) { return fundamentalRecord<VqAttributeInt>("int", a); }},
        {typeHashOf<VqAttributeKey>(), changeNumber<VqAttributeKey>,
         [](const VqBaseAttribute& a) { return fundamentalRecord<VqAttributeKey>("key", a); }},
        {typeHashOf<VqAttributeUInt>(), changeNumber<VqAttributeUInt>,
         [](const VqBaseAttribute& a) { return fundamentalRecord<VqAttributeUInt>("uint", a); }},
        {typeHashOf<VqAttributeBool>(),
         [](VqBaseAttribute& a, int) { as<VqAttributeBool>(a).setValue(!as<VqAttributeBool>(a).value()); },
         boolRecord},
        {typeHashOf<VqAttributeString>(),
         [](VqBaseAttribute& a, int k) { as<VqAttributeString>(a).setValue("text " + std::to_string(k), true); },
         [](const VqBaseAttribute& a) { return typedRecord("string", jsonString(as<VqAttributeString>(a).value())); }},
        {typeHashOf<VqAttributeStringList>(),
         [](VqBaseAttribute& a, int k) { as<VqAttributeStringList>(a).setValue("kValue" + std::to_string(k), true); },
         [](const VqBaseAttribute& a) {
             return typedRecord("stringList", jsonString(as<VqAttributeStringList>(a).value()));
         }},
        {typeHashOf<VqAttributeStringMap>(),
         [](VqBaseAttribute& a, int k) {
             // A single entry, "key" mapped to "value k".
             as<VqAttributeStringMap>(a).setValue({{"key", "value " + std::to_string(k)}}, true);
         },
         stringMapRecord},
        {typeHashOf<VqAttributeSize>(),
         [](VqBaseAttribute& a, int k) { as<VqAttributeSize>(a).setValue(CCSize(10.5f + k, 20.0f + k), true); },
         [](const VqBaseAttribute& a) {
             const CCSize size = as<VqAttributeSize>(a).value();
             return typedRecord("size", jsonNumbers({size.width, size.height}));
         }},
        {typeHashOf<VqAttributeRect>(),
         [](VqBaseAttribute& a, int k) { as<VqAttributeRect>(a).setValue(CCRect(1.0f * k, 2, 30, 40.25f), true); },
         [](const VqBaseAttribute& a) {
             const CCRect rect = as<VqAttributeRect>(a).value();
             return typedRecord("rect", jsonNumbers({rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}));
         }},
        {typeHashOf<VqAttributeColor>(),
         [](VqBaseAttribute& a, int k) {
             // k goes into the red channel as it is, so most attributes get a red well above 1.
             as<VqAttributeColor>(a).setValue(ccColor4F{static_cast<float>(k), 0.5f, 0.25f, 1.0f}, true);
         },
         [](const VqBaseAttribute& a) { return typedRecord("color", colourNumbers(as<VqAttributeColor>(a).value())); }},
        {typeHashOf<VqAttributePoint>(),
         [](VqBaseAttribute& a, int k) {
             // k = 4 gives (4, -2); setEmpty gets true only when k is a multiple of 3.
             as<VqAttributePoint>(a).setValue(CCPoint(static_cast<float>(k), -0.5f * static_cast<float>(k)), true);
             as<VqAttributePoint>(a).setEmpty(k % 3 == 0, true);
         },
         pointRecord},
        {typeHashOf<VqAttributeGradient>(),
         [](VqBaseAttribute& a, int k) {
             // A single stop at 0.5, its red 0.125 * (k % 8), so between 0 and 0.875.
             as<VqAttributeGradient>(a).setStop(0.5f, ccColor4F{0.125f * static_cast<float>(k % 8), 1, 0, 0.5f}, true);
         },
         gradientRecord},
        {typeHashOf<VqAttributeOrientation>(), changeEnum<VqAttributeOrientation>, enumRecord<VqAttributeOrientation>},
        {typeHashOf<VqAttributeScreenAdjustment>(), changeEnum<VqAttributeScreenAdjustment>,
         enumRecord<VqAttributeScreenAdjustment>},
        {typeHashOf<VqAttributeFrameEdgeState>(), changeEnum<VqAttributeFrameEdgeState>,
         enumRecord<VqAttributeFrameEdgeState>},
    };
    return kinds;
}

inline const AttributeKind* kindOf(const VqBaseAttribute& attribute)
{
    // Linear search by exact type hash; an attribute of an unlisted class gets nullptr, so it is
    // neither changed nor written as a value.
    for (const AttributeKind& kind : attributeKinds()) {
        if (kind.hash == attribute.typeHash()) {
            return &kind;
        }
    }
    return nullptr;
}

// ---- references ---------------------------------------------------------------------

template <class A>
inline void hold(VqBaseAttribute& attribute, const std::shared_ptr<VqModel>& model)
{
    using Held = typename decltype(std::declval<A&>().value())::element_type;
    // Held is the model class the attribute's value() points to; the model is cast down to it
    // unchecked, so referenceTarget must hand each kind a model of that class.
    as<A>(attribute).setValue(std::static_pointer_cast<Held>(model), true);
}

// A reference attribute class: how it takes a model, and the class a fresh model of its
// own is made of (none: it refers to a shared model).
struct ReferenceKind {
    unsigned hash;
    void (*hold)(VqBaseAttribute& attribute, const std::shared_ptr<VqModel>& model);
    // A class here gives each such attribute a fresh model of it in makeOwnedReferenceTargets;
    // nullptr leaves referenceTarget to pick a shared instance.
    const char* ownedClass;
};

inline const std::vector<ReferenceKind>& referenceKinds()
{
    static const std::vector<ReferenceKind> kinds = {
        {typeHashOf<VqAttributeSprite>(), hold<VqAttributeSprite>, "VqModelSpriteContainer"},
        {typeHashOf<VqAttributeAnimation>(), hold<VqAttributeAnimation>, "VqModelAnimation"},
        {typeHashOf<VqAttributeShape>(), hold<VqAttributeShape>, "VqModelPolygon"},
        {typeHashOf<VqAttributeSound>(), hold<VqAttributeSound>, nullptr},
        {typeHashOf<VqAttributeAsset>(), hold<VqAttributeAsset>, nullptr},
        {typeHashOf<VqAttributeObject>(), hold<VqAttributeObject>, nullptr},
        {typeHashOf<VqAttributeObjectAsset>(), hold<VqAttributeObjectAsset>, nullptr},
    };
    return kinds;
}

inline const ReferenceKind* referenceKindOf(const VqBaseAttribute& attribute)
{
    for (const ReferenceKind& kind : referenceKinds()) {
        if (kind.hash == attribute.typeHash()) {
            return &kind;
        }
    }
    return nullptr;
}

// Links, link sources and list entries: attributes whose records hold no value.
inline bool isValueless(const VqBaseAttribute& attribute)
{
    // Exact hashes again: the plain VqAttribute class, as of the added "Play" link, and the
    // particle emitters list are written with no value.
    return attribute.typeHash() == typeHashOf<VqAttribute>() ||
           attribute.typeHash() == typeHashOf<VqAttributeParticlesEmitters>();
}

// What each class holds as children in the game.
inline const std::vector<std::pair<const char*, std::vector<const char*>>>& childClasses()
{
    // Pairs of a parent class and its children's classes, in the order addChildren adds them; a
    // class may be a child in one pair and a parent in another, as VqModelObjectGroup and
    // VqModelLevelSection are, which nests the models.
    static const std::vector<std::pair<const char*, std::vector<const char*>>> children = {
        {"VqModelGeneralSettings", {"VqModelSdk"}},
        {"VqModelAtlas", {"VqModelSprite"}},
        {"VqModelSpriteContainer", {"VqModelSprite"}},
        {"VqModelAnimation", {"VqModelObjectImage"}},
        {"VqModelAssetCharacter",
         {"VqModelComponentCharacterGameplaySettings", "VqModelComponentCharacterIcon", "VqModelComponentHealth",
          "VqModelComponentMove", "VqModelComponentMotor", "VqModelComponentIsoJump", "VqModelComponentSlide",
          "VqModelComponentRotationMapper"}},
        {"VqModelObjectAssetUnit", {"VqModelComponentSpawner", "VqModelComponentWakeup", "VqModelComponentDamage"}},
        {"VqModelObjectParticles", {"VqModelObjectParticlesEmitter"}},
        {"VqModelObjectGroup", {"VqModelObjectAssetPowerup", "VqModelObjectAssetCharacter"}},
        {"VqModelScreen",
         {"VqModelObjectButton", "VqModelObjectButtonCharacterUnlock", "VqModelObjectButtonControl",
          "VqModelObjectButtonFacebook", "VqModelObjectButtonPowerup", "VqModelObjectButtonPurchase",
          "VqModelObjectButtonRevokeConsent", "VqModelObjectButtonSoundControl", "VqModelObjectButtonSwitch",
          "VqModelObjectButtonUrl", "VqModelObjectLockButton", "VqModelObjectLabel", "VqModelObjectLoadingBar",
          "VqModelObjectSwipeControl", "VqModelObjectAccelerometer", "VqModelObjectManipulator",
          "VqModelObjectCharacterSelector", "VqModelObjectEventObserver", "VqModelObjectUnlocker", "VqModelObject"}},
        {"VqModelLevelSection",
         {"VqModelObjectGroup", "VqModelObjectAssetUnit", "VqModelObjectInstance", "VqModelLinker",
          "VqModelObjectBackground", "VqModelObjectFlag", "VqModelObjectGatekeeper", "VqModelObjectLight",
          "VqModelObjectLogic", "VqModelObjectMirror", "VqModelObjectParticles", "VqModelObjectPath",
          "VqModelObjectScreenJump", "VqModelObjectTeleport", "VqModelObjectTrail", "VqModelObjectAsset"}},
        {"VqModelScreenScene",
         {"VqModelLevelSection", "VqModelComponentForcedMovement", "VqModelComponentDeletionThreshold",
          "VqModelComponentScore"}},
        {"VqNodeUIStart", {"VqModelScreen"}},
        {"VqNodeScene", {"VqModelScreenScene"}},
    };
    return children;
}

} // namespace catalogue_test::every_class

namespace catalogue_test {

using namespace every_class;

inline EveryClassGame::EveryClassGame()
{
    // One model per registered class name, in the order registeredClassNames gives them.
    for (const std::string& className : controller().registeredClassNames()) {
        m_instances[className] = make(className);
    }
    // Owned targets are made before values change, so changeEveryValue and addPoints reach them
    // too.
    makeOwnedReferenceTargets();
    changeEveryValue();
    setReferences();
    addChildren();
    linkNodes();
    addPoints();
}

inline std::shared_ptr<VqModel> EveryClassGame::make(const std::string& className)
{
    auto model = controller().createModel(className);
    // A class the controller cannot create fails the test here without stopping the constructor.
    EXPECT_NE(model, nullptr) << className;
    m_models.push_back(model);
    return model;
}

inline void EveryClassGame::makeOwnedReferenceTargets()
{
    // A copy, since make() appends to m_models inside the loop; the targets made here get no owned
    // targets of their own.
    const auto owners = m_models;
    for (const auto& owner : owners) {
        for (const VqBaseAttribute* attribute : owner->attributes()) {
            const ReferenceKind* kind = referenceKindOf(*attribute);
            if (kind && kind->ownedClass) {
                // Keyed by the attribute, so two reference attributes of one model each get a
                // model of their own.
                m_ownedTargets[attribute] = make(kind->ownedClass);
            }
        }
    }
}

inline void EveryClassGame::changeEveryValue()
{
    // k runs across all models and attributes and is raised before each change, so the first
    // changed attribute gets 1 and no two share a k. The loop may change "Last ID" too as an
    // unsigned number, which is why it is set again after the loop.
    int k = 0;
    for (const auto& model : m_models) {
        for (VqBaseAttribute* attribute : model->attributes()) {
            if (const AttributeKind* kind = kindOf(*attribute)) {
                kind->change(*attribute, ++k);
            }
        }
    }
    // Above every id, as the editor keeps it: models a load makes on its own (the move's
    // placeholder outline) never take the id of a model still to come.
    static_cast<VqAttributeUInt*>(instance("VqModelGeneralSettings")->attribute("Last ID"))
        ->setValue(m_models.back()->id() + 1000);
}

inline std::shared_ptr<VqModel> EveryClassGame::referenceTarget(const VqModel& owner, const VqBaseAttribute& attribute) const
{
    // An owned target comes first; the registered instances' sprite, animation and outline
    // references always have one.
    if (auto owned = m_ownedTargets.find(&attribute); owned != m_ownedTargets.end()) {
        return owned->second;
    }
    const unsigned hash = attribute.typeHash();
    // The other kinds share one instance per class: every sound reference points to the same
    // VqModelSound, and likewise for objects and object assets.
    if (hash == typeHashOf<VqAttributeSound>()) {
        return instance("VqModelSound");
    }
    if (hash == typeHashOf<VqAttributeObject>()) {
        return instance("VqModelObjectImage");
    }
    if (hash == typeHashOf<VqAttributeObjectAsset>()) {
        return instance("VqModelObjectAssetUnit");
    }
    // For the registered instances only asset references reach here, and the asset follows the
    // owner's class: characters get VqModelAssetCharacter, powerups VqModelAssetPowerup, all
    // others VqModelAssetObstacle.
    const std::string ownerClass = owner.className();
    if (ownerClass == "VqModelObjectAssetCharacter") {
        return instance("VqModelAssetCharacter");
    }
    return instance(ownerClass == "VqModelObjectAssetPowerup" ? "VqModelAssetPowerup" : "VqModelAssetObstacle");
}

inline void EveryClassGame::setReferences()
{
    for (const auto& model : m_models) {
        for (VqBaseAttribute* attribute : model->attributes()) {
            if (const ReferenceKind* kind = referenceKindOf(*attribute)) {
                // Every reference attribute of every model, owned targets included, gets a target.
                kind->hold(*attribute, referenceTarget(*model, *attribute));
            }
        }
    }
}

inline void EveryClassGame::addChildren()
{
    for (const auto& [parent, children] : childClasses()) {
        for (const char* child : children) {
            // instance() throws when a listed class was not made.
            instance(parent)->addChild(instance(child), true);
        }
    }
}

inline void EveryClassGame::linkNodes()
{
    const auto& start = instance("VqNodeUIStart");
    const auto& menu = instance("VqNodeUI");
    const auto& world = instance("VqNodeScene");
    // The menu node also gets the same VqModelScreen instance that addChildren put under
    // VqNodeUIStart.
    menu->addChild(instance("VqModelScreen"), true);
    // Both the start node's "Load" and the scene node's "UI" follow the menu's "Load".
    start->attribute("Load")->connect(menu->attribute("Load"), true);
    world->attribute("UI")->connect(menu->attribute("Load"), true);
    // A link the menu node's class does not declare: made from "attributesCount" on load.
    auto* play = new VqAttribute(VqKeyName("Play"), menu.get());
    play->setConnectionMode(VqBaseAttribute::kFollower, true);
    play->connect(world->attribute("Load"), true);
}

inline void EveryClassGame::addPoints()
{
    int k = 0;
    for (const auto& model : m_models) {
        if (auto polygon = modelKindCast<VqModelPolygon>(model)) {
            // k counts outlines, so each gets a triangle of its own size: the second gets (0, 0),
            // (21, 0) and (0, 14.5).
            ++k;
            polygon->addPoint(CCPoint(0, 0), true);
            polygon->addPoint(CCPoint(10.5f * k, 0), true);
            polygon->addPoint(CCPoint(0, 7.25f * k), true);
            // Every outline gets the one-way vector (0, 1), which description() writes as a
            // bareVector record.
            polygon->setOneWayCollisionVector(CCPoint(0, 1));
        }
    }
    // The path takes its points from a record only; this one holds its id and points.
    CCDictionary* path = CCDictionary::create();
    path->setObject(CCString::createWithFormat("%u", instance("VqModelObjectPath")->id()), "id");
    CCArray* points = CCArray::create();
    // Each point is text in braces, {1.5,2} and {-3,0.25}; description() later writes the points
    // the path holds after reading the record.
    points->addObject(CCString::create("{1.5,2}"));
    points->addObject(CCString::create("{-3,0.25}"));
    path->setObject(points, "points");
    instance("VqModelObjectPath")->initWithDictionary(path);
}

inline std::string EveryClassGame::description() const
{
    // A std::map keyed by class name, so classes come out sorted by name and each class's models
    // in making order.
    std::map<std::string, std::vector<std::string>> byClass;
    for (const auto& model : m_models) {
        std::string attributes;
        std::string references;
        std::string follows;
        // Each body starts empty, so the opening is 0 and only the first item goes without a
        // comma.
        const auto add = [](std::string& list, const std::string& name, const std::string& value) {
            appendItem(list, 0, jsonString(name) + ":" + value);
        };
        for (const VqBaseAttribute* attribute : model->attributes()) {
            // Checked in this order: value kinds, then references, then followed sources; any
            // other attribute must be valueless or the test fails naming model, attribute and
            // class.
            if (const AttributeKind* kind = kindOf(*attribute)) {
                add(attributes, attribute->name(), kind->record(*attribute));
            } else if (referenceKindOf(*attribute)) {
                // setReferences gave every reference attribute a target before this runs; its id
                // is written.
                const auto& held = static_cast<const VqAttributeModelReference*>(attribute)->referencedModel();
                add(references, attribute->name(), std::to_string(held->id()));
            } else if (const VqBaseAttribute* source = attribute->followedAttribute()) {
                // A follower is written as the id of the model it follows and the name of that
                // attribute.
                add(follows, attribute->name(),
                    "{\"model\":" + std::to_string(source->model()->id()) + ",\"attribute\":" +
                        jsonString(source->name()) + "}");
            } else if (!isValueless(*attribute)) {
                ADD_FAILURE() << model->className() << " \"" << attribute->name() << "\": the game cannot write a "
                              << attribute->className();
            }
        }
        // Outline points and the one-way vector are not attributes, so they join the attributes
        // body under the names "points" and "oneWayCollisionVector".
        if (auto polygon = modelKindCast<VqModelPolygon>(model)) {
            add(attributes, "points", typedRecord("pointList", jsonPoints(polygon->points())));
            add(attributes, "oneWayCollisionVector", typedRecord("bareVector", jsonPoint(polygon->oneWayCollisionVector())));
        }
        if (auto path = modelCast<VqModelObjectPath>(model)) {
            add(attributes, "points", typedRecord("pointList", jsonPoints(path->points())));
        }
        std::string record = "{\"id\":" + std::to_string(model->id()) + ",\"attributes\":{" + attributes +
                             "},\"references\":{" + references + "},\"follows\":{" + follows + "}";
        // Nodes also record how many attributes they hold; the menu's added "Play" makes its count
        // one above its class's.
        if (model->isKindOf(typeHashOf<VqNode>())) {
            record += ",\"attributesCount\":" + std::to_string(model->attributes().size());
        }
        std::string children;
        for (const auto& child : model->children()) {
            appendItem(children, 0, std::to_string(child->id()));
        }
        // Each record holds id, attributes, references, follows, attributesCount for nodes, and
        // the children's ids.
        byClass[model->className()].push_back(record + ",\"children\":[" + children + "]}");
    }
    std::string json = "{\"models\":{";
    for (const auto& [className, records] : byClass) {
        std::string list;
        for (const std::string& record : records) {
            appendItem(list, 0, "\n " + record);
        }
        // The opening text {"models":{ is 11 characters, so the first class entry gets no comma.
        appendItem(json, 11, "\n" + jsonString(className) + ":[" + list + "]");
    }
    // Closes the models object and the outer object, ending with a newline.
    return json + "}}\n";
}

} // namespace catalogue_test
