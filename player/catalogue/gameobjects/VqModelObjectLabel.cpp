/*
 * Builds a text label's model from a twelve-entry attribute table and turns it into an engine
 * label. It resolves the font model by id, anchors the label from the alignment string and applies
 * the tracking. It then sets the starting text from the action; for kStartSceneName that text
 * needs the current level section from the catalogue services.
 */
#include "catalogue/gameobjects/VqModelObjectLabel.h"

#include "catalogue/VqCatalogueServices.h"
#include "catalogue/media/VqModelFont.h"
#include "catalogue/VqDecimalText.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "model/VqModelController.h"

#include "labels/CCLabelBMFont.h"

const auto& VqModelObjectLabel::attributeTable()
{
    using Self = VqModelObjectLabel;
    static const VqAttributeTable table{
        vqAttribute(&Self::m_action, "Action"),
        vqAttribute(&Self::m_world, "World"),
        vqAttribute(&Self::m_scoreType, "Score Type"),
        vqAttribute(&Self::m_amount, "Amount"),
        vqAttribute(&Self::m_scoreModifier, "Score Modifier"),
        vqAttribute(&Self::m_alignment, "Alignment"),
        vqAttribute(&Self::m_text, "Text"),
        vqAttribute(&Self::m_font, "Font"),
        vqAttribute(&Self::m_tracking, "Tracking"),
        vqAttribute(&Self::m_stickToEdge, "Stick To Edge"),
        vqAttribute(&Self::m_autohide, "Autohide"),
        vqAttribute(&Self::m_calculatedSize, "Calculated Size", CCSize(100.0f, 100.0f)),
    };
    return table;
}

VqModelObjectLabel::VqModelObjectLabel(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectLabel::VqModelObjectLabel(const VqModelObjectLabel& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

std::string VqModelObjectLabel::alignment() const
{
    // Fixed text is always centred, and any stored Alignment is ignored for it.
    return action() == "kCustomVector" ? "kCCTextAlignmentCenter" : attributeValue(m_alignment);
}

int VqModelObjectLabel::alignmentValue() const
{
    const std::string value = alignment();
    if (value == "kCCTextAlignmentLeft") {
        return 0;
    }
    // Any string other than Left or Right maps to 1, including an empty one.
    return value == "kCCTextAlignmentRight" ? 2 : 1;
}

unsigned VqModelObjectLabel::fontId() const
{
    return idFromText(attributeValue(m_font));
}

CCLabelBMFont* VqModelObjectLabel::createLabel() const
{
    const auto font = VqModelController::sharedInstance()->getModelAs<VqModelFont>(fontId());
    CCLabelBMFont* label = font ? font->createLabel() : nullptr;
    if (!label) {
        return nullptr;
    }
    // Anchor x is half the alignment value: left 0 gives 0, centre 1 gives 0.5 and right 2 gives
    // 1.0. The text therefore grows away from the aligned edge.
    label->setAnchorPoint(CCPoint(0.5f * static_cast<float>(alignmentValue()), 0.5f));
    label->setTracking(tracking());
    if (const auto text = initialText()) {
        label->setString(*text);
    }
    return label;
}

std::optional<std::string> VqModelObjectLabel::initialText() const
{
    if (action() == "kCustomVector") {
        return text();
    }
    if (action() != "kStartSceneName") {
        return std::nullopt;
    }
    const unsigned sectionId = catalogueServices().levelSectionId();
    // A section id of 0 counts as no section and skips the lookup. A missing model, or one that is
    // not a level section, also gives no text.
    const auto section =
        sectionId != 0 ? VqModelController::sharedInstance()->getModelAs<VqModelLevelSection>(sectionId) : nullptr;
    return section ? std::optional<std::string>(section->name()) : std::nullopt;
}
