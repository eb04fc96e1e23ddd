// VqAttribute: the plain attribute. It holds no value and carries connections only (the
// scene-graph nodes' "Load" links); every typed value attribute derives from it.
#pragma once

#include "model/VqAttributeIdentity.h"
#include "model/VqBaseAttribute.h"

class VqAttribute : public VqAttributeIdentity<VqAttribute, VqBaseAttribute> {
public:
    static constexpr const char kClassName[] = "VqAttribute";

    VqAttribute(const VqKeyName& name, VqModel* owner, unsigned flags = 0) : VqAttributeIdentity(name, owner, flags) {}
    VqAttribute(const VqKeyName& name, VqModel* owner, const VqAttribute& source)
        : VqAttributeIdentity(name, owner, source)
    {
    }
};
