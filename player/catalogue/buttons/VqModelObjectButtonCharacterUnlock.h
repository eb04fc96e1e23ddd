// VqModelObjectButtonCharacterUnlock: a button that unlocks (buys) one character,
// optionally still shown once that character is the selected one.
#pragma once

#include "catalogue/buttons/VqModelObjectButton.h"

#include <string>

class VqModelObjectButtonCharacterUnlock
    : public VqModelClass<VqModelObjectButtonCharacterUnlock, VqModelObjectButton> {
public:
    static constexpr const char kClassName[] = "VqModelObjectButtonCharacterUnlock";

    explicit VqModelObjectButtonCharacterUnlock(const std::string& name = "Single Unlock");
    VqModelObjectButtonCharacterUnlock(const VqModelObjectButtonCharacterUnlock& source);

    const std::string& character() const { return attributeValue(m_character); }
    bool showWhenSelected() const { return attributeValue(m_showWhenSelected); }

private:
    static const auto& attributeTable();

    VqAttributeStringList* m_character = nullptr;
    VqAttributeBool* m_showWhenSelected = nullptr;
};
