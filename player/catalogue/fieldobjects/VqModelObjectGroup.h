// VqModelObjectGroup: a group layer of the game field: its children are the grouped
// objects, optionally drawn in depth order by position ("Sort Direction" "gAxisX",
// "Sort Order" "gSortAsc"). It counts the player characters among its children, and a
// copy of a group never takes its children along.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/objects/VqModelObject.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"

#include <memory>
#include <string>

class VqModelObjectGroup : public VqModelClass<VqModelObjectGroup, VqModelObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectGroup";

    explicit VqModelObjectGroup(const std::string& name = "My Group Layer");
    VqModelObjectGroup(const VqModelObjectGroup& source);

    // A copy, registered when asked and this group is; without children.
    std::shared_ptr<VqModel> clone(bool deep, bool registerCopy) const override;
    // Each keeps the character count: children of exactly the placed-character class.
    void childAdded(const std::shared_ptr<VqModel>& child) override;
    void childRemoved(const std::shared_ptr<VqModel>& child) override;
    void childrenRemoved() override;

    bool autoDepthSorting() const { return attributeValue(m_autoDepthSorting); }
    const std::string& sortDirection() const { return attributeValue(m_sortDirection); }
    const std::string& sortOrder() const { return attributeValue(m_sortOrder); }
    unsigned characterCount() const { return m_characterCount; }

private:
    static const auto& attributeTable();
    static bool isCharacter(const std::shared_ptr<VqModel>& child);

    VqAttributeBool* m_autoDepthSorting = nullptr;
    VqAttributeStringList* m_sortDirection = nullptr;
    VqAttributeStringList* m_sortOrder = nullptr;
    unsigned m_characterCount = 0;
};
