// VqModelObjectButtonPurchase: a button that buys a quantity of a power-up
// ("Powerup Selection", the power-up model's id) or another item ("Type") with in-game
// currency, an in-app purchase or a rewarded video, once or per game.
#pragma once

#include "catalogue/buttons/VqModelObjectButton.h"

#include <memory>
#include <string>

// The power-up being sold is the inherited action(), shown in the editor as "Powerup Selection".
class VqModelObjectButtonPurchase : public VqModelClass<VqModelObjectButtonPurchase, VqModelObjectButton> {
public:
    static constexpr const char kClassName[] = "VqModelObjectButtonPurchase";

    explicit VqModelObjectButtonPurchase(const std::string& name = "Purchase Button");
    VqModelObjectButtonPurchase(const VqModelObjectButtonPurchase& source);

    // This returns a copy, while the other string accessors return references into the attribute.
    std::string type() const { return attributeValue(m_type); }
    float visibilityThreshold() const { return attributeValue(m_visibilityThreshold); }
    bool buyAndUse() const { return attributeValue(m_buyAndUse); }
    float quantity() const { return attributeValue(m_quantity); }
    // Reads the attribute named "Purchase Complete". It returns null when no sound is chosen.
    std::shared_ptr<VqModelSound> purchaseCompleteSound() const { return attributeValue(m_purchaseComplete); }
    // The method is a choice from a string list, so callers compare it by text.
    const std::string& purchaseMethod() const { return attributeValue(m_purchaseMethod); }
    float price() const { return attributeValue(m_price); }
    // This is a string choice, not a bool, so callers test it by its text.
    const std::string& oneTimePurchase() const { return attributeValue(m_oneTimePurchase); }
    const std::string& storeIdentifier() const { return attributeValue(m_storeIdentifier); }
    const std::string& adNetwork() const { return attributeValue(m_adNetwork); }

private:
    static const auto& attributeTable();

    VqAttributeStringList* m_type = nullptr;
    VqAttributeFloat* m_visibilityThreshold = nullptr;
    VqAttributeBool* m_buyAndUse = nullptr;
    VqAttributeFloat* m_quantity = nullptr;
    VqAttributeSound* m_purchaseComplete = nullptr;
    VqAttributeStringList* m_purchaseMethod = nullptr;
    VqAttributeFloat* m_price = nullptr;
    VqAttributeStringList* m_oneTimePurchase = nullptr;
    // "Store Identifier" is free text rather than a list choice, so any value may arrive.
    VqAttributeString* m_storeIdentifier = nullptr;
    VqAttributeStringList* m_adNetwork = nullptr;
};
