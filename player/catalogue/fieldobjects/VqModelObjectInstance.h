// VqModelObjectInstance: a placed copy of another placed object ("Reference"): it shows
// and spawns as the object it refers to; with no reference it shows nothing and never
// spawns.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/assets/VqModelObjectAsset.h"
#include "model/VqAttributeModelReferences.h"

#include <memory>
#include <string>

class VqModelObjectInstance : public VqModelClass<VqModelObjectInstance, VqModelObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectInstance";

    explicit VqModelObjectInstance(const std::string& name = "");
    VqModelObjectInstance(const VqModelObjectInstance& source);

    // Each the referenced object's answer; none, false and 0 without a reference.
    std::shared_ptr<VqModelSpriteContainer> spriteContainer() const override;
    bool hasSpawner() const override;
    float spawnInterval() const override;

    // The placed object (of any placed-object class) it copies; empty when unset.
    std::shared_ptr<VqModelObjectAsset> reference() const { return attributeValue(m_reference); }

private:
    static const auto& attributeTable();

    VqAttributeObjectAsset* m_reference = nullptr;
};
