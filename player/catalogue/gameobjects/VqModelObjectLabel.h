// VqModelObjectLabel: a text label on a menu screen or the game field, drawn with a
// bitmap font ("Font", the font model's id): fixed text ("Action" "kCustomVector"), the
// name of the level section being played ("kStartSceneName"), or a score or counter
// that its run-time object writes ("World", "Score Type", "Amount", "Score Modifier").
// The model builds its own engine label.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/objects/VqModelObject.h"
#include "catalogue/VqSaturatingInt.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeSimpleValues.h"
#include "model/VqAttributeString.h"

#include <optional>
#include <string>

class CCLabelBMFont;

class VqModelObjectLabel : public VqModelClass<VqModelObjectLabel, VqModelObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectLabel";

    explicit VqModelObjectLabel(const std::string& name = "Untitled");
    VqModelObjectLabel(const VqModelObjectLabel& source);

    // "Calculated Size" whatever the time.
    CCSize contentSize(float) const override { return attributeValue(m_calculatedSize); }

    const std::string& action() const { return attributeValue(m_action); }
    const std::string& world() const { return attributeValue(m_world); }
    const std::string& scoreType() const { return attributeValue(m_scoreType); }
    const std::string& amount() const { return attributeValue(m_amount); }
    int scoreModifier() const { return attributeValue(m_scoreModifier); }
    const std::string& text() const { return attributeValue(m_text); }
    int tracking() const { return saturatingInt(attributeValue(m_tracking)); }
    bool isStickToEdge() const { return attributeValue(m_stickToEdge); }
    // Seconds before the label hides itself; 0 never.
    float autohide() const { return attributeValue(m_autohide); }
    // "kCCTextAlignmentCenter" for fixed text, else "Alignment".
    std::string alignment() const;
    // 0 left, 2 right, 1 anything else.
    int alignmentValue() const;
    // The font model's id; 0 when "Font" does not begin with a digit.
    unsigned fontId() const;

    // A label in the font showing the fixed text, the played section's name or "0",
    // anchored at its left, centre or right middle by the alignment, with the tracking;
    // the caller owns one reference (release it once it is added to a parent). Null when
    // the font is not a font model or its label cannot be made.
    CCLabelBMFont* createLabel() const;

private:
    static const auto& attributeTable();
    // The text the label starts with; none keeps the font label's own "0".
    std::optional<std::string> initialText() const;

    VqAttributeStringList* m_action = nullptr;
    VqAttributeStringList* m_world = nullptr;
    VqAttributeStringList* m_scoreType = nullptr;
    VqAttributeStringList* m_amount = nullptr;
    VqAttributeInt* m_scoreModifier = nullptr;
    VqAttributeStringList* m_alignment = nullptr;
    VqAttributeString* m_text = nullptr;
    VqAttributeStringList* m_font = nullptr;
    VqAttributeFloat* m_tracking = nullptr;
    VqAttributeBool* m_stickToEdge = nullptr;
    VqAttributeFloat* m_autohide = nullptr;
    VqAttributeSize* m_calculatedSize = nullptr;
};
