// VqModelObjectLockButton: a button that leads to a world or scene which starts locked.
// Until unlocked it shows its locked pictures; "Unlock" says how it is unlocked
// ("kInAppPurchase", "kInGameCurrency", "kRewardedVideos", "kWebLink") at "Price" or
// through "Store Identifier"; "Destination" ("kSceneDestination",
// "kNextSceneDestination"), "World" and "Scene" (a scene model id) say where it leads.
// Its attributes stand among the button's own in the editor and in the model files.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/media/VqModelSpriteContainer.h"
#include "catalogue/buttons/VqModelObjectButton.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeSprite.h"
#include "model/VqAttributeString.h"

#include <memory>
#include <string>

class VqModelObjectLockButton : public VqModelClass<VqModelObjectLockButton, VqModelObjectButton> {
public:
    static constexpr const char kClassName[] = "VqModelObjectLockButton";

    explicit VqModelObjectLockButton(const std::string& name = "Lock Button");
    VqModelObjectLockButton(const VqModelObjectLockButton& source);

    std::shared_ptr<VqModelSpriteContainer> lockedImage() const { return attributeValue(m_lockedImage); }
    std::shared_ptr<VqModelSpriteContainer> lockedImageSelected() const
    {
        return attributeValue(m_lockedImageSelected);
    }
    const std::string& unlock() const { return attributeValue(m_unlock); }
    float price() const { return attributeValue(m_price); }
    const std::string& storeIdentifier() const { return attributeValue(m_storeIdentifier); }
    const std::string& destination() const { return attributeValue(m_destination); }
    const std::string& world() const { return attributeValue(m_world); }
    // The scene model id in "Scene"; 0 when it begins with no digit.
    unsigned sceneId() const;
    bool autoFollow() const { return attributeValue(m_autoFollow); }
    bool autoLock() const { return attributeValue(m_autoLock); }

private:
    static const auto& attributeTable();

    VqAttributeSprite* m_lockedImage = nullptr;
    VqAttributeSprite* m_lockedImageSelected = nullptr;
    VqAttributeStringList* m_unlock = nullptr;
    VqAttributeFloat* m_price = nullptr;
    VqAttributeString* m_storeIdentifier = nullptr;
    VqAttributeStringList* m_destination = nullptr;
    VqAttributeStringList* m_world = nullptr;
    VqAttributeStringList* m_scene = nullptr;
    VqAttributeBool* m_autoFollow = nullptr;
    VqAttributeBool* m_autoLock = nullptr;
};
