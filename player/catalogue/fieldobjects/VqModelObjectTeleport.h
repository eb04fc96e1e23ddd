// VqModelObjectTeleport: the "Portal": an object entering it reappears at another
// teleport of the same "Group ID" within "Search Radius" points, optionally only once,
// only as an exit, or deleting the object that went in. Copies share one outline.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/fieldobjects/VqModelShapedObject.h"
#include "model/VqAttributeFundamental.h"

#include <string>

class VqModelObjectTeleport : public VqModelClass<VqModelObjectTeleport, VqModelShapedObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectTeleport";

    explicit VqModelObjectTeleport(const std::string& name = "Portal");
    VqModelObjectTeleport(const VqModelObjectTeleport& source);

    float groupId() const { return attributeValue(m_groupId); }
    bool deleteInputObject() const { return attributeValue(m_deleteInputObject); }
    bool singleUse() const { return attributeValue(m_singleUse); }
    bool exitOnly() const { return attributeValue(m_exitOnly); }
    float searchRadius() const { return attributeValue(m_searchRadius); }

private:
    static const auto& attributeTable();

    VqAttributeFloat* m_groupId = nullptr;
    VqAttributeBool* m_deleteInputObject = nullptr;
    VqAttributeBool* m_singleUse = nullptr;
    VqAttributeBool* m_exitOnly = nullptr;
    VqAttributeFloat* m_searchRadius = nullptr;
};
