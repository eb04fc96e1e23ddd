// VqModelComponentCharacterIcon: the three icons the character selector shows for a
// character: regular, locked and selected.
#pragma once

#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/components/VqModelComponent.h"
#include "model/VqAttributeModelReferences.h"

#include <memory>
#include <string>

class VqModelComponentCharacterIcon : public VqModelClass<VqModelComponentCharacterIcon, VqModelComponent> {
public:
    static constexpr const char kClassName[] = "VqModelComponentCharacterIcon";

    // The name defaults to "Character Icon". explicit blocks implicit conversion from a string.
    explicit VqModelComponentCharacterIcon(const std::string& name = "Character Icon");
    VqModelComponentCharacterIcon(const VqModelComponentCharacterIcon& source);

    // Each getter returns the referenced animation as a shared pointer.
    std::shared_ptr<VqModelAnimation> regularIcon() const { return attributeValue(m_regularIcon); }
    std::shared_ptr<VqModelAnimation> lockedIcon() const { return attributeValue(m_lockedIcon); }
    std::shared_ptr<VqModelAnimation> selectedIcon() const { return attributeValue(m_selectedIcon); }

private:
    static const auto& attributeTable();

    // Null until the table's create or bind sets it.
    VqAttributeAnimation* m_regularIcon = nullptr;
    VqAttributeAnimation* m_lockedIcon = nullptr;
    VqAttributeAnimation* m_selectedIcon = nullptr;
};
