/*
 * Describes the purchase button: it relabels "Action" as "Powerup Selection" and adds what to buy,
 * how, for what price and where. Named construction creates these attributes through a static
 * table, and copying binds them.
 */
#include "catalogue/buttons/VqModelObjectButtonPurchase.h"

const auto& VqModelObjectButtonPurchase::attributeTable()
{
    using Self = VqModelObjectButtonPurchase;
    static const VqAttributeTable table{
        vqRenamed(&Self::m_action, "Powerup Selection"),
        vqAttribute(&Self::m_type, "Type").after("Powerup Selection"),
        vqAttribute(&Self::m_visibilityThreshold, "Visibility Threshold").after("Type"),
        vqAttribute(&Self::m_buyAndUse, "Buy And Use"),
        vqAttribute(&Self::m_quantity, "Quantity", 1.0f),
        vqAttribute(&Self::m_purchaseComplete, "Purchase Complete"),
        vqAttribute(&Self::m_purchaseMethod, "Purchase Method"),
        vqAttribute(&Self::m_price, "Price"),
        vqAttribute(&Self::m_oneTimePurchase, "One Time Purchase"),
        vqAttribute(&Self::m_storeIdentifier, "Store Identifier"),
        vqAttribute(&Self::m_adNetwork, "Ad Network"),
    };
    return table;
}

VqModelObjectButtonPurchase::VqModelObjectButtonPurchase(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectButtonPurchase::VqModelObjectButtonPurchase(const VqModelObjectButtonPurchase& source)
    : VqModelClass(source)
{
    attributeTable().bind(*this);
}
