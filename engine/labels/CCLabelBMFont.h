// CCLabelBMFont: a text drawn with a bitmap font. Each character is a glyph sprite
// child, so colour, opacity and fades set on the label reach every glyph. The content
// size is the laid-out text's, so the anchor point places the text as a whole.
#pragma once

#include "labels/CCBMFontLayout.h"
#include "nodes/CCNodeRGBA.h"

#include <string>

class CCArray;
class CCBMFontConfiguration;
class CCSprite;

class CCLabelBMFont : public CCNodeRGBA {
public:
    CCLabelBMFont();
    ~CCLabelBMFont() override;

    // Null (logged) when the .fnt file cannot be loaded; a page image that cannot be
    // loaded is logged and its glyphs show the texture cache's placeholder.
    static CCLabelBMFont* create(const std::string& text, const std::string& fntFile,
                                 float width = kCCLabelAutomaticWidth,
                                 CCTextAlignment alignment = kCCTextAlignmentLeft,
                                 const CCPoint& imageOffset = CCPointZero);

    // `width` > 0 wraps lines to that width; `imageOffset` shifts every glyph's rectangle
    // on its page.
    bool initWithString(const std::string& text, const std::string& fntFile, float width,
                        CCTextAlignment alignment, const CCPoint& imageOffset);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setAlignment(CCTextAlignment alignment);
    CCTextAlignment getAlignment() const { return m_alignment; }
    void setWidth(float width);
    // Extra points between neighbouring characters (negative draws them closer).
    void setTracking(int tracking);
    int getTracking() const { return m_tracking; }

private:
    void updateLabel();
    CCSprite* glyphSprite(unsigned int index);

    CCBMFontConfiguration* m_font = nullptr;
    // Page textures by page id, held while the label lives.
    CCArray* m_pages;
    // Glyph sprites by character index; those past the text are hidden.
    CCArray* m_glyphs;
    std::string m_text;
    float m_width = kCCLabelAutomaticWidth;
    CCTextAlignment m_alignment = kCCTextAlignmentLeft;
    CCPoint m_imageOffset;
    int m_tracking = 0;
};
