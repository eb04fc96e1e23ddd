/*
 * Places the lock button's ten attributes among the inherited button attributes and reads the
 * scene id from "Scene".
 */
#include "catalogue/widgets/VqModelObjectLockButton.h"

#include "catalogue/VqDecimalText.h"

using LockButton = VqModelObjectLockButton;

const auto& LockButton::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&LockButton::m_lockedImage, "Locked Image").after("Image Selected"),
        vqAttribute(&LockButton::m_lockedImageSelected, "Locked Image Selected").after("Locked Image"),
        vqAttribute(&LockButton::m_unlock, "Unlock").after("Action"),
        vqAttribute(&LockButton::m_price, "Price").after("Unlock"),
        vqAttribute(&LockButton::m_storeIdentifier, "Store Identifier").after("Price"),
        vqAttribute(&LockButton::m_destination, "Destination").after("Store Identifier"),
        vqAttribute(&LockButton::m_world, "World").after("Destination"),
        vqAttribute(&LockButton::m_scene, "Scene").after("World"),
        vqAttribute(&LockButton::m_autoFollow, "Auto Follow").after("Scene"),
        vqAttribute(&LockButton::m_autoLock, "Auto Lock").after("Auto Follow"),
    };
    return table;
}

LockButton::VqModelObjectLockButton(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

LockButton::VqModelObjectLockButton(const LockButton& source) : VqModelClass(source)
{
    // As with the SDK model, the copy only binds its member pointers to the attributes the base
    // copy carries.
    attributeTable().bind(*this);
}

unsigned LockButton::sceneId() const
{
    return idFromText(attributeValue(m_scene));
}
