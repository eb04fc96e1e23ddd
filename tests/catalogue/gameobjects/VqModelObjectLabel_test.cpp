/*
 * Tests the label object's createLabel. It covers the anchor picked from the alignment and action,
 * where the text comes from for each action, how tracking is rounded, and that no label is made
 * unless the font attribute names a registered font model. The fixture registers a font and points
 * the label's "Font" attribute at it in an id-then-name format. Each created label is released
 * through OwnedLabel.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/media/VqModelFont.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/gameobjects/VqModelObjectLabel.h"

#include "labels/CCLabelBMFont.h"

#include <gtest/gtest.h>

#include <memory>

using namespace catalogue_test;

namespace {

struct LabelRelease {
    // A label returned by createLabel is given up with release when the owning pointer ends.
    void operator()(CCLabelBMFont* label) const { label->release(); }
};
using OwnedLabel = std::unique_ptr<CCLabelBMFont, LabelRelease>;

class LabelTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        m_font = VqModelController::createModel<VqModelFont>();
        controller().addModel(m_font);
        m_label = VqModelController::createModel<VqModelObjectLabel>();
        set("Font", std::to_string(m_font->id()) + " Default Font");
    }

    // Fails the test, naming the attribute, when the attribute is not a string attribute.
    void set(const std::string& attribute, const std::string& value)
    {
        auto* text = dynamic_cast<VqAttributeString*>(m_label->attribute(attribute));
        ASSERT_NE(text, nullptr) << attribute;
        text->setValue(value, true);
    }

    // Wraps each created label so it is released at the end of the statement or scope that holds
    // it.
    OwnedLabel create() const { return OwnedLabel(m_label->createLabel()); }

    std::shared_ptr<VqModelFont> m_font;
    std::shared_ptr<VqModelObjectLabel> m_label;
};

TEST_F(LabelTest, AlignmentPicksTheAnchor)
{
    // Left alignment anchors at 0, right at 1, and centre, empty or unknown text at 0.5; with the
    // kCustomVector action the alignment is ignored and the anchor is 0.5. The y anchor is always
    // 0.5.
    const struct {
        const char* action;
        const char* alignment;
        float anchorX;
    } kCases[] = {
        {"", "kCCTextAlignmentLeft", 0.0f},
        {"", "kCCTextAlignmentRight", 1.0f},
        {"", "kCCTextAlignmentCenter", 0.5f},
        {"", "", 0.5f},
        {"", "kSomethingElse", 0.5f},
        {"kCustomVector", "kCCTextAlignmentRight", 0.5f},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(std::string(row.action) + " " + row.alignment);
        set("Action", row.action);
        set("Alignment", row.alignment);
        OwnedLabel label = create();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getAnchorPoint(), CCPoint(row.anchorX, 0.5f));
    }
}

TEST_F(LabelTest, TextComesFromTheActionWithTrackingApplied)
{
    unsigned playedSection = 0;
    // The played section id comes from this lambda, so changing playedSection between calls
    // changes the section the label sees.
    catalogueServices().levelSectionId = [&] { return playedSection; };
    auto section = VqModelController::createModel<VqModelLevelSection>();
    section->setName("Canyon");
    controller().addModel(section);
    m_label->attributeOfClass<VqAttributeFloat>("Tracking")->setValue(3.7f);

    set("Action", "kCustomVector");
    set("Text", "Hello");
    EXPECT_EQ(create()->getString(), "Hello");
    // A tracking of 3.7 comes out as 3.
    EXPECT_EQ(create()->getTracking(), 3);
    set("Text", "");
    EXPECT_EQ(create()->getString(), "") << "empty fixed text is still the text";

    // Otherwise the label keeps the font label's own text ("0" with a usable font file).
    const std::string fontText = OwnedLabel(m_font->createLabel())->getString();
    set("Action", "kStartSceneName");
    EXPECT_EQ(create()->getString(), fontText) << "no section is being played";
    playedSection = section->id();
    EXPECT_EQ(create()->getString(), "Canyon");
    // The id of a registered font, which is not a section, falls back to the font text.
    playedSection = m_font->id();
    EXPECT_EQ(create()->getString(), fontText) << "that id is not a level section";

    set("Action", "kScoreLabel");
    // The kScoreLabel action also keeps the font text.
    EXPECT_EQ(create()->getString(), fontText);
}

TEST_F(LabelTest, NoLabelWithoutAFontModel)
{
    set("Font", "Arial");
    // Text without a leading id gives a font id of 0.
    EXPECT_EQ(m_label->fontId(), 0u);
    EXPECT_EQ(create(), nullptr);
    auto section = VqModelController::createModel<VqModelLevelSection>();
    controller().addModel(section);
    set("Font", std::to_string(section->id()));
    EXPECT_EQ(create(), nullptr) << "the id names a model of another class";
    // Without a usable font the content size is 100 by 100.
    EXPECT_EQ(m_label->contentSize(1.0f), CCSize(100, 100));
}

} // namespace
