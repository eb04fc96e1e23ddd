// VqModelObjectCharacterSelector: the strip of characters the player chooses from:
// how far apart they stand ("Spread"), the name label under each ("Label Name", the font
// model's id), and the prompt, button and sounds of unlocking a character.
#pragma once

#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/objects/VqModelObject.h"
#include "catalogue/media/VqModelSound.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqAttributeString.h"

#include <memory>
#include <string>

class VqModelObjectCharacterSelector : public VqModelClass<VqModelObjectCharacterSelector, VqModelObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectCharacterSelector";

    explicit VqModelObjectCharacterSelector(const std::string& name = "");
    VqModelObjectCharacterSelector(const VqModelObjectCharacterSelector& source);

    bool labelVisibility() const { return attributeValue(m_labelVisibility); }
    float labelVerticalSpacing() const { return attributeValue(m_labelVerticalSpacing); }
    // The font model's id; 0 when "Label Name" does not begin with a digit.
    unsigned labelNameId() const;
    std::shared_ptr<VqModelAnimation> unlockButton() const { return attributeValue(m_unlockButton); }
    std::shared_ptr<VqModelSound> unlockYes() const { return attributeValue(m_unlockYes); }
    std::shared_ptr<VqModelSound> unlockNo() const { return attributeValue(m_unlockNo); }
    std::shared_ptr<VqModelAnimation> unlockSuggestion() const { return attributeValue(m_unlockSuggestion); }
    float spread() const { return attributeValue(m_spread); }

private:
    static const auto& attributeTable();

    VqAttributeBool* m_labelVisibility = nullptr;
    VqAttributeFloat* m_labelVerticalSpacing = nullptr;
    VqAttributeStringList* m_labelName = nullptr;
    VqAttributeAnimation* m_unlockButton = nullptr;
    VqAttributeSound* m_unlockYes = nullptr;
    VqAttributeSound* m_unlockNo = nullptr;
    VqAttributeAnimation* m_unlockSuggestion = nullptr;
    VqAttributeFloat* m_spread = nullptr;
};
