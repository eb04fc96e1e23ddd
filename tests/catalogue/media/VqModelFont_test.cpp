/*
 * Tests that a font model builds a bitmap-font label from data/fonts/VqModelFont_ID<id>.fnt. The
 * caller owns the label even when the font file cannot be read.
 */
#include "MediaTestSupport.h"

#include "catalogue/media/VqModelFont.h"

#include "base/CCAutoreleasePool.h"
#include "labels/CCLabelBMFont.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

using FontTest = MediaTest;

// This is a one-glyph font: character id 48 advances 7 and lines are 10 high, which gives the 7 by
// 10 content size expected below. Its page image is looked up as digits.png beside the .fnt file.
const char* const kFont = "info face=\"Digits\" size=10\n"
                          "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\n"
                          "page id=0 file=\"digits.png\"\n"
                          "chars count=1\n"
                          "char id=48 x=0 y=0 width=6 height=8 xoffset=0 yoffset=0 xadvance=7 page=0\n";

TEST_F(FontTest, LabelShowsZeroLeftAlignedAndTheCallerOwnsIt)
{
    auto font = VqModelController::createModel<VqModelFont>();
    EXPECT_EQ(font->name(), "Default Font");
    font->setId(3);
    writeSolidPng(dir, "data/fonts/digits.png", 16, 16);
    dir.write("data/fonts/VqModelFont_ID3.fnt", kFont);

    CCLabelBMFont* label = font->createLabel();
    ASSERT_NE(label, nullptr);
    // Draining the autorelease pool first would take a reference from an autoreleased label. A
    // count of 1 therefore shows that createLabel hands the label back retained for the caller.
    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(label->retainCount(), 1u) << "not autoreleased: one reference, the caller's";
    EXPECT_EQ(label->getString(), "0");
    EXPECT_EQ(label->getAlignment(), kCCTextAlignmentLeft);
    EXPECT_EQ(label->getAnchorPoint(), CCPoint(0.0f, 0.5f));
    EXPECT_EQ(label->getContentSize(), CCSize(7.0f, 10.0f));
    label->release();
}

TEST_F(FontTest, AFontThatCannotBeReadGivesALoggedEmptyLabel)
{
    auto font = VqModelController::createModel<VqModelFont>();
    font->setId(4);
    // No files are written for id 4, so loading fails, and the log must name the path that was
    // tried.
    testing::internal::CaptureStderr();
    CCLabelBMFont* label = font->createLabel();
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(label, nullptr);
    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(label->retainCount(), 1u) << "the same ownership as a real label";
    EXPECT_NE(log.find("data/fonts/VqModelFont_ID4.fnt"), std::string::npos) << log;
    label->setString("12");
    EXPECT_EQ(label->getChildrenCount(), 0u) << "it takes text and shows nothing";
    EXPECT_EQ(label->getAnchorPoint(), CCPoint(0.0f, 0.5f));
    label->release();
}

} // namespace
