/*
 * Holds the project's global settings as one shared model: editor attributes, per-platform
 * key/value strings, and physics defaults read from the dictionary form. sharedInstance creates
 * and registers the model on first use, and reset unregisters it. clone hands back that same
 * instance, so copies of a model tree share one settings object. The platform values live in a
 * retained CCDictionary of CCDictionaries of CCStrings that collectKeys, pack and unpack turn into
 * and back from message-pack maps keyed by key index. Both load paths end by raising the
 * controller's id counter to "Last ID".
 */
#include "catalogue/settings/VqModelGeneralSettings.h"

#include "catalogue/VqCatalogueServices.h"
#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/settings/VqModelSdk.h"
#include "catalogue/media/VqModelSpriteContainer.h"
#include "model/VqAttributeSprite.h"
#include "model/VqMessagePack.h"
#include "model/VqModelController.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "services/VqLog.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// The name the platform values are stored under in the record form and in the dictionary form.
const VqKeyName kPlatformSpecificValues("platformSpecificValues");
const char kValueKey[] = "value";

// Null until sharedInstance runs and again after reset.
std::shared_ptr<VqModelGeneralSettings> s_instance;

// One physics default as the dictionary form names it.
template <class T>
struct PhysicsField {
    const char* name;
    T VqPhysicsDefaults::*member;
};

// These tables drive readFields: each row pairs a dictionary key with a VqPhysicsDefaults member,
// so a new default of one of these three types needs a member and a row.
const PhysicsField<CCPoint> kPointFields[] = {
    {"Gravity", &VqPhysicsDefaults::gravity},
    {"Move Speed", &VqPhysicsDefaults::moveSpeed},
    {"Bounce Force", &VqPhysicsDefaults::bounceForce},
    {"Jump", &VqPhysicsDefaults::jump},
    {"Character Friction", &VqPhysicsDefaults::characterFriction},
};

const PhysicsField<float> kFloatFields[] = {
    {"Jump Timeout", &VqPhysicsDefaults::jumpTimeout},
    {"Jump Counter", &VqPhysicsDefaults::jumpCounter},
    {"Jump Ground Threshold", &VqPhysicsDefaults::jumpGroundThreshold},
    {"Left Lean Force", &VqPhysicsDefaults::leftLeanForce},
    {"Right Lean Force", &VqPhysicsDefaults::rightLeanForce},
    {"Simulation Time Scale", &VqPhysicsDefaults::simulationTimeScale},
    {"Friction", &VqPhysicsDefaults::friction},
    {"Velocity Scale", &VqPhysicsDefaults::velocityScale},
    {"Rotation Scale", &VqPhysicsDefaults::rotationScale},
    {"Restitution", &VqPhysicsDefaults::restitution},
    {"Platform Friction", &VqPhysicsDefaults::platformFriction},
    {"Score Multiplier", &VqPhysicsDefaults::scoreMultiplier},
    {"Back Deletion Threshold", &VqPhysicsDefaults::backDeletionThreshold},
    {"Sides Deletion Threshold", &VqPhysicsDefaults::sidesDeletionThreshold},
    {"Game Speed Min", &VqPhysicsDefaults::gameSpeedMin},
    {"Game Speed Max", &VqPhysicsDefaults::gameSpeedMax},
    {"Game Speed Increase", &VqPhysicsDefaults::gameSpeedIncrease},
    {"Game Speed Current", &VqPhysicsDefaults::gameSpeedCurrent},
};

const PhysicsField<bool> kFlagFields[] = {
    {"Jump From Ground", &VqPhysicsDefaults::jumpFromGround},
    {"Fixed Rotation", &VqPhysicsDefaults::fixedRotation},
    {"Fixed Position", &VqPhysicsDefaults::fixedPosition},
    {"Forced Movement", &VqPhysicsDefaults::forcedMovement},
    {"Auto Image Direction", &VqPhysicsDefaults::autoImageDirection},
};

// Overloads picked by the member's type, so readFields needs one per field type.
void readText(const CCString& text, CCPoint& target)
{
    target = CCPointFromString(text.getString());
}
void readText(const CCString& text, float& target)
{
    target = text.floatValue();
}
void readText(const CCString& text, bool& target)
{
    target = text.boolValue();
}

// Each field whose sub-dictionary holds a non-empty "value" text.
template <class T, std::size_t N>
void readFields(const CCDictionary& dictionary, const PhysicsField<T> (&fields)[N], VqPhysicsDefaults& physics)
{
    for (const auto& field : fields) {
        // When the key is missing, the entry is not a dictionary or its "value" is empty, the
        // member is left alone, so earlier values survive: {"Jump": {"value": "{0,10}"}} sets jump
        // to (0,10), while {"Jump": {"value": ""}} keeps it.
        const auto* entry = dynamic_cast<const CCDictionary*>(dictionary.objectForKey(field.name));
        const CCString* text = entry ? entry->valueForKey(kValueKey) : nullptr;
        if (text && text->length() > 0) {
            // The pointer to member picks which field of the physics defaults receives the parsed
            // text.
            readText(*text, physics.*field.member);
        }
    }
}

// The name of a key index, or nothing when the installed key list lacks it.
std::optional<std::string> keyNameOf(int index)
{
    try {
        // keyName throws out_of_range for an index missing from the key list; catching it here
        // drops one entry instead of stopping the whole load.
        return VqMessagePack::keyName(index);
    } catch (const std::out_of_range&) {
        VqLog("[VqModelGeneralSettings] platform-specific value under unknown key index %d skipped", index);
        return std::nullopt;
    }
}

// Platform name -> (key -> CCString) from the record's map of maps; autoreleased.
CCDictionary* platformValuesFromRecord(const VqMessagePack& platforms)
{
    CCDictionary* values = CCDictionary::create();
    // A platform whose index does not resolve is dropped together with all its values; a key that
    // does not resolve drops only that value.
    for (const auto& [platformIndex, platformObject] : platforms.entries()) {
        const auto platform = keyNameOf(platformIndex);
        if (!platform) {
            continue;
        }
        VqMessagePack keys;
        msgpackConvertIndexedMap(platformObject, keys);
        CCDictionary* platformValues = CCDictionary::create();
        for (const auto& [keyIndex, valueObject] : keys.entries()) {
            if (const auto key = keyNameOf(keyIndex)) {
                platformValues->setObject(CCString::create(valueObject.as<std::string>()), *key);
            }
        }
        values->setObject(platformValues, *platform);
    }
    // Returned autoreleased; replacePlatformSpecificValues takes its own retain.
    return values;
}

} // namespace

const auto& VqModelGeneralSettings::attributeTable()
{
    using S = VqModelGeneralSettings;
    // Built once and shared by every settings model; key attributes default to the numbers and
    // characters given, and text attributes carry the default strings shown.
    static const VqAttributeTable table{
        vqAttribute(&S::m_qkVersion, "QK Version"),
        vqAttribute(&S::m_lastId, "Last ID"),
        vqAttribute(&S::m_orientation, "Orientation"),
        vqAttribute(&S::m_edge0, "Edge 0"),
        vqAttribute(&S::m_edge1, "Edge 1"),
        vqAttribute(&S::m_edge2, "Edge 2"),
        vqAttribute(&S::m_edge3, "Edge 3"),
        vqAttribute(&S::m_screenAdjustment, "Screen Adjustment"),
        vqAttribute(&S::m_gameAngleDirection, "Game Angle Direction"),
        vqAttribute(&S::m_useEncryption, "Use Encryption"),
        vqAttribute(&S::m_objectFrame, "Object Frame"),
        vqAttribute(&S::m_designSize, "Design Size"),
        vqAttribute(&S::m_scoreType, "Score Type"),
        vqAttribute(&S::m_shareScreen, "Share Screen", "Game Field Screen"),
        vqAttribute(&S::m_versionNumber, "Version Number", "1.0"),
        vqAttribute(&S::m_applicationName, "Application Name", "Untitled"),
        vqAttribute(&S::m_comments, "Comments", "add comments here"),
        vqAttribute(&S::m_resetText, "Reset text",
                    "PLEASE NOTE:  You are about to reset all your game progress and start completely over.  "
                    "Are you sure you want to do that?"),
        vqAttribute(&S::m_notEnoughCurrencyText, "Not Enough Currency Text", "Sorry, you don't have enough currency!"),
        vqAttribute(&S::m_buildDate, "Build Date"),
        vqAttribute(&S::m_userId, "User ID"),
        vqAttribute(&S::m_icon, "Icon"),
        vqAttribute(&S::m_moveUpKey, "Move Up Key", 16777235),
        vqAttribute(&S::m_moveDownKey, "Move Down Key", 16777237),
        vqAttribute(&S::m_moveLeftKey, "Move Left Key", 16777234),
        vqAttribute(&S::m_moveRightKey, "Move Right Key", 16777236),
        vqAttribute(&S::m_motorCwKey, "Motor CW Key", 'X'),
        vqAttribute(&S::m_motorCcwKey, "Motor CCW Key", 'Z'),
        vqAttribute(&S::m_rotateLeftKey, "Rotate Left Key", ','),
        vqAttribute(&S::m_rotateRightKey, "Rotate Right Key", '.'),
        vqAttribute(&S::m_shootKey, "Shoot Key", ' '),
        vqAttribute(&S::m_jumpKey, "Jump Key", 'J'),
        vqAttribute(&S::m_targetsChildren, "Targets Children"),
    };
    return table;
}

std::shared_ptr<VqModelGeneralSettings> VqModelGeneralSettings::sharedInstance()
{
    // The first call creates and registers the model; later calls return the same one.
    if (!s_instance) {
        s_instance = VqModelController::createModel<VqModelGeneralSettings>();
        VqModelController::sharedInstance()->addModel(s_instance);
    }
    return s_instance;
}

void VqModelGeneralSettings::reset()
{
    if (s_instance) {
        // Moved out first: removing may release models that ask for the settings again.
        const auto released = std::move(s_instance);
        VqModelController::sharedInstance()->removeModel(released);
    }
}

VqModelGeneralSettings::VqModelGeneralSettings(const std::string& name)
    : VqModelClass(name), m_platformSpecificValues(new CCDictionary())
{
    attributeTable().create(*this);
    // The window icon is loaded on its own, never from an atlas.
    m_icon->setExcludedFromAtlas(true);
}

VqModelGeneralSettings::VqModelGeneralSettings(const VqModelGeneralSettings& source)
    : VqModelClass(source), m_platformSpecificValues(new CCDictionary()), m_physics(source.m_physics)
{
    attributeTable().bind(*this);
    // The copy gets its own outer dictionary, but setObject retains the source's inner
    // dictionaries, so both models share the same per-platform values.
    for (const auto& [platform, values] : *source.m_platformSpecificValues) {
        m_platformSpecificValues->setObject(values, platform);
    }
}

VqModelGeneralSettings::~VqModelGeneralSettings()
{
    // Balances the new in the constructors or the retain in replacePlatformSpecificValues.
    m_platformSpecificValues->release();
}

void VqModelGeneralSettings::collectKeys() const
{
    VqModel::collectKeys();
    VqMessagePack::collectKey(kPlatformSpecificValues);
    // Gathers the same names pack writes: the platform names and every inner key; an entry that is
    // not a dictionary adds only its platform name.
    for (const auto& [platform, object] : *m_platformSpecificValues) {
        VqMessagePack::collectKey(platform);
        if (const auto* values = dynamic_cast<const CCDictionary*>(object)) {
            for (const auto& entry : *values) {
                VqMessagePack::collectKey(entry.first);
            }
        }
    }
}

void VqModelGeneralSettings::pack(VqMessagePack& map) const
{
    VqModel::pack(map);
    VqMessagePack platforms(&map.zone());
    VqMessagePack keys(&map.zone());
    // Entries that are not dictionaries are skipped, and inside a platform, values that are not
    // CCStrings are dropped.
    for (const auto& [platform, object] : *m_platformSpecificValues) {
        const auto* values = dynamic_cast<const CCDictionary*>(object);
        if (!values) {
            continue;
        }
        // One map serves every platform and is cleared so each starts empty.
        keys.clear();
        for (const auto& [key, value] : *values) {
            if (const auto* text = dynamic_cast<const CCString*>(value)) {
                keys.set(VqKeyName(key), text->getCString());
            }
        }
        platforms.set(VqKeyName(platform), keys);
    }
    map.set(kPlatformSpecificValues, platforms);
}

void VqModelGeneralSettings::unpack(const VqMessagePack& map)
{
    VqModel::unpack(map);
    VqMessagePack platforms;
    // A record with no platform values, or an empty map, keeps the values already held.
    if (map.read(kPlatformSpecificValues, platforms) && !platforms.empty()) {
        replacePlatformSpecificValues(platformValuesFromRecord(platforms));
    }
    // Runs after the base unpack, so lastId() reads the loaded "Last ID".
    raiseIdCounterToLastId();
}

void VqModelGeneralSettings::initWithDictionary(CCDictionary* dictionary)
{
    VqModel::initWithDictionary(dictionary);
    // For a null dictionary only the base runs; physics defaults and the id counter stay as they
    // are.
    if (!dictionary) {
        return;
    }
    if (auto* values = dynamic_cast<CCDictionary*>(dictionary->objectForKey(kPlatformSpecificValues))) {
        replacePlatformSpecificValues(values);
    }
    // Physics defaults come only from the dictionary form; unpack leaves them unchanged.
    readPhysicsDefaults(dictionary);
    raiseIdCounterToLastId();
}

CCDictionary* VqModelGeneralSettings::dictionary() const
{
    CCDictionary* dictionary = VqModel::dictionary();
    // Puts the held dictionary itself into the result, not a copy, so changes made through the
    // result reach this model.
    dictionary->setObject(m_platformSpecificValues, kPlatformSpecificValues);
    return dictionary;
}

std::shared_ptr<VqModel> VqModelGeneralSettings::clone(bool, bool) const
{
    // Both flags are ignored; there is only ever the shared instance.
    return sharedInstance();
}

const char* VqModelGeneralSettings::platformSpecificValue(const std::string& platform, const std::string& key) const
{
    // Null when the platform is missing, is not a dictionary or lacks the key; the returned text
    // lives only while the dictionary holds that string.
    const auto* values = dynamic_cast<const CCDictionary*>(m_platformSpecificValues->objectForKey(platform));
    const CCString* text = values ? values->stringForKey(key) : nullptr;
    return text ? text->getCString() : nullptr;
}

std::shared_ptr<VqModelSdk> VqModelGeneralSettings::findSdk(const std::string& platform, const std::string& groupId,
                                                            const std::string& sdkId) const
{
    // Only direct children are searched, in child order; platform, group and SDK id must all match
    // exactly.
    for (const auto& sdk : childrenOfType<VqModelSdk>()) {
        if (sdk->platform() == platform && sdk->groupId() == groupId && sdk->sdkId() == sdkId) {
            return sdk;
        }
    }
    return nullptr;
}

float VqModelGeneralSettings::selectedCharacterGameOverDelay()
{
    const auto characters = VqModelController::sharedInstance()->getModels<VqModelAssetCharacter>();
    const int selected = catalogueServices().selectedCharacter();
    // With three registered characters, a selection of 3 or -1 falls back to 1.0.
    if (selected < 0 || static_cast<std::size_t>(selected) >= characters.size()) {
        return 1.0f;
    }
    const auto& character = characters[static_cast<std::size_t>(selected)];
    // The longer of the camera flash and the game-over delay, so neither is cut short.
    return std::max(character->cameraFlash(), character->gameOverDelay());
}

void VqModelGeneralSettings::replacePlatformSpecificValues(CCDictionary* values)
{
    // Retained first: the new dictionary may be the one held now.
    values->retain();
    m_platformSpecificValues->release();
    m_platformSpecificValues = values;
}

void VqModelGeneralSettings::readPhysicsDefaults(CCDictionary* dictionary)
{
    readFields(*dictionary, kPointFields, m_physics);
    readFields(*dictionary, kFloatFields, m_physics);
    readFields(*dictionary, kFlagFields, m_physics);
}

void VqModelGeneralSettings::raiseIdCounterToLastId() const
{
    VqModelController::sharedInstance()->raiseIdCounter(lastId());
}
