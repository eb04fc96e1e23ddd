/*
 * Builds the group layer's sorting attributes and keeps a count of its player-character children.
 * The count changes only through the three child hooks, each of which runs the base handler first.
 * Cloning copies the group alone, whatever the deep flag says.
 */
#include "catalogue/fieldobjects/VqModelObjectGroup.h"

#include "catalogue/assets/VqModelObjectAssetCharacter.h"

const auto& VqModelObjectGroup::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectGroup::m_autoDepthSorting, "Auto Depth Sorting"),
        vqAttribute(&VqModelObjectGroup::m_sortDirection, "Sort Direction"),
        vqAttribute(&VqModelObjectGroup::m_sortOrder, "Sort Order"),
    };
    return table;
}

VqModelObjectGroup::VqModelObjectGroup(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

// The count starts at 0: the copy has no children yet.
VqModelObjectGroup::VqModelObjectGroup(const VqModelObjectGroup& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

// The deep flag is ignored, so children are never copied; registration follows the source's owner
// only when registerCopy is set.
std::shared_ptr<VqModel> VqModelObjectGroup::clone(bool, bool registerCopy) const
{
    auto copy = makeModel<VqModelObjectGroup>(*this);
    if (registerCopy) {
        copy->registerIfOwnerRegistered(*this);
    }
    return copy;
}

bool VqModelObjectGroup::isCharacter(const std::shared_ptr<VqModel>& child)
{
    // An exact type match: a subclass of the character class, or an empty pointer, does not count.
    return child && child->typeHash() == typeHashOf<VqModelObjectAssetCharacter>();
}

void VqModelObjectGroup::childAdded(const std::shared_ptr<VqModel>& child)
{
    VqModelClass::childAdded(child);
    if (isCharacter(child)) {
        ++m_characterCount;
    }
}

void VqModelObjectGroup::childRemoved(const std::shared_ptr<VqModel>& child)
{
    VqModelClass::childRemoved(child);
    // The check keeps the unsigned count from wrapping to its maximum when a character leaves a
    // group whose count is already 0.
    if (isCharacter(child) && m_characterCount > 0) {
        --m_characterCount;
    }
}

void VqModelObjectGroup::childrenRemoved()
{
    VqModelClass::childrenRemoved();
    // All children are gone, so the count restarts at 0 without testing each one.
    m_characterCount = 0;
}
