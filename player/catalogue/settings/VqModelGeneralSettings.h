// VqModelGeneralSettings: the settings of the whole game, one instance per run (a
// singleton that registers itself with the model controller). It is read first in every
// load stage: its "User ID" unlocks the key list, its "Last ID" keeps ids made at run
// time above those of the game data. The start-up code reads the application name,
// orientation and screen adjustment, the keyboard listener the key bindings, the ad
// front end the platform-specific values and the SDK entries among its children, and
// the game field the physics defaults (which only the dictionary form fills).
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/settings/VqPhysicsDefaults.h"
#include "model/VqAttributeEnum.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeSimpleValues.h"
#include "model/VqAttributeString.h"
#include "model/VqModelClass.h"

#include <memory>
#include <string>

class CCDictionary;
class VqAttributeSprite;
class VqModelSdk;

class VqModelGeneralSettings : public VqModelClass<VqModelGeneralSettings, VqModel> {
public:
    static constexpr const char kClassName[] = "VqModelGeneralSettings";

    // The one instance, made (with every default) and registered on first use.
    static std::shared_ptr<VqModelGeneralSettings> sharedInstance();
    // Unregisters and drops the instance; the next sharedInstance starts afresh.
    static void reset();

    // For the factories only: everyone else goes through sharedInstance.
    explicit VqModelGeneralSettings(const std::string& name = "");
    VqModelGeneralSettings(const VqModelGeneralSettings& source);
    ~VqModelGeneralSettings() override;

    // The attributes, then "platformSpecificValues" and its platform and key names.
    void collectKeys() const override;
    void pack(VqMessagePack& map) const override;
    // The attributes, the platform-specific values when the record holds any (entries
    // under a key index the key list lacks are skipped), then the id counter.
    void unpack(const VqMessagePack& map) override;
    // The attributes, the platform-specific values when present, each physics default
    // whose "value" text is not empty, then the id counter.
    void initWithDictionary(CCDictionary* dictionary) override;
    CCDictionary* dictionary() const override;
    // The singleton itself: there is never a second settings model.
    std::shared_ptr<VqModel> clone(bool deep, bool registerCopy) const override;

    int orientation() const { return static_cast<int>(attributeValue(m_orientation)); }
    int screenAdjustment() const { return static_cast<int>(attributeValue(m_screenAdjustment)); }
    unsigned lastId() const { return attributeValue(m_lastId); }
    const std::string& qkVersion() const { return attributeValue(m_qkVersion); }
    const std::string& scoreType() const { return attributeValue(m_scoreType); }
    const std::string& shareScreen() const { return attributeValue(m_shareScreen); }
    const std::string& applicationName() const { return attributeValue(m_applicationName); }
    const std::string& resetText() const { return attributeValue(m_resetText); }
    const std::string& notEnoughCurrencyText() const { return attributeValue(m_notEnoughCurrencyText); }
    const std::string& userId() const { return attributeValue(m_userId); }
    // Degrees.
    float gameAngleDirection() const { return attributeValue(m_gameAngleDirection); }
    CCSize designSize() const { return attributeValue(m_designSize); }

    // Editor key codes (printable keys by upper-case character, arrows 16777234 to 16777237).
    int moveUpKey() const { return attributeValue(m_moveUpKey); }
    int moveDownKey() const { return attributeValue(m_moveDownKey); }
    int moveLeftKey() const { return attributeValue(m_moveLeftKey); }
    int moveRightKey() const { return attributeValue(m_moveRightKey); }
    int motorCwKey() const { return attributeValue(m_motorCwKey); }
    int motorCcwKey() const { return attributeValue(m_motorCcwKey); }
    int rotateLeftKey() const { return attributeValue(m_rotateLeftKey); }
    int rotateRightKey() const { return attributeValue(m_rotateRightKey); }
    int shootKey() const { return attributeValue(m_shootKey); }
    int jumpKey() const { return attributeValue(m_jumpKey); }

    const VqPhysicsDefaults& physicsDefaults() const { return m_physics; }

    // The text under `key` for `platform` ("iOS", "Android", "Unknown"); null when the
    // platform or the key has no entry.
    const char* platformSpecificValue(const std::string& platform, const std::string& key) const;
    // The first SDK child (in child order) whose "Platform", "GroupId" and "SdkId" equal
    // the three texts; empty when none.
    std::shared_ptr<VqModelSdk> findSdk(const std::string& platform, const std::string& groupId,
                                        const std::string& sdkId) const;
    // Seconds before game over for the selected character: the larger of its "Camera
    // Flash" and "Game Over Delay"; 1 when the selection names no character asset.
    static float selectedCharacterGameOverDelay();

private:
    static const auto& attributeTable();
    void replacePlatformSpecificValues(CCDictionary* values);
    void readPhysicsDefaults(CCDictionary* dictionary);
    // Ids made after loading stay above every id of the game data.
    void raiseIdCounterToLastId() const;

    VqAttributeString* m_qkVersion = nullptr;
    VqAttributeUInt* m_lastId = nullptr;
    VqAttributeOrientation* m_orientation = nullptr;
    VqAttributeFrameEdgeState* m_edge0 = nullptr;
    VqAttributeFrameEdgeState* m_edge1 = nullptr;
    VqAttributeFrameEdgeState* m_edge2 = nullptr;
    VqAttributeFrameEdgeState* m_edge3 = nullptr;
    VqAttributeScreenAdjustment* m_screenAdjustment = nullptr;
    VqAttributeFloat* m_gameAngleDirection = nullptr;
    VqAttributeBool* m_useEncryption = nullptr;
    VqAttributeRect* m_objectFrame = nullptr;
    VqAttributeSize* m_designSize = nullptr;
    VqAttributeString* m_scoreType = nullptr;
    VqAttributeString* m_shareScreen = nullptr;
    VqAttributeString* m_versionNumber = nullptr;
    VqAttributeString* m_applicationName = nullptr;
    VqAttributeString* m_comments = nullptr;
    VqAttributeString* m_resetText = nullptr;
    VqAttributeString* m_notEnoughCurrencyText = nullptr;
    VqAttributeString* m_buildDate = nullptr;
    VqAttributeString* m_userId = nullptr;
    VqAttributeSprite* m_icon = nullptr;
    VqAttributeKey* m_moveUpKey = nullptr;
    VqAttributeKey* m_moveDownKey = nullptr;
    VqAttributeKey* m_moveLeftKey = nullptr;
    VqAttributeKey* m_moveRightKey = nullptr;
    VqAttributeKey* m_motorCwKey = nullptr;
    VqAttributeKey* m_motorCcwKey = nullptr;
    VqAttributeKey* m_rotateLeftKey = nullptr;
    VqAttributeKey* m_rotateRightKey = nullptr;
    VqAttributeKey* m_shootKey = nullptr;
    VqAttributeKey* m_jumpKey = nullptr;
    VqAttributeBool* m_targetsChildren = nullptr;

    // Platform name -> (key -> CCString); retained.
    CCDictionary* m_platformSpecificValues = nullptr;
    VqPhysicsDefaults m_physics;
};
