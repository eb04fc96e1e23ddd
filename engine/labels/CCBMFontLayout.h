// CCBMFontLayout: where the glyphs of a text go in a bitmap-font label. Lines break at
// "\n" and, with a fixed width, at the last blank that keeps a line within the width
// (a word wider than the line is broken between characters). Kerning and tracking
// (extra points between neighbouring characters) move the pen; characters the font
// lacks are left out. Coordinates are the label's own: (0,0) lower left, the first line
// at the top.
#pragma once

#include "base/CCGeometry.h"

#include <string>
#include <vector>

class CCBMFontConfiguration;
struct CCBMFontChar;

enum CCTextAlignment {
    kCCTextAlignmentLeft = 0,
    kCCTextAlignmentCenter = 1,
    kCCTextAlignmentRight = 2,
};

// A width of this value lets the text decide the label's width.
constexpr float kCCLabelAutomaticWidth = -1.0f;

struct CCBMFontGlyphPlacement {
    const CCBMFontChar* glyph;
    // Centre of the glyph's rectangle.
    CCPoint centre;
};

struct CCBMFontLayout {
    std::vector<CCBMFontGlyphPlacement> glyphs;
    // Width: the given one, or the widest line's; height: lines x line height.
    CCSize size;

    // `text` is UTF-8; malformed bytes count as characters the font lacks.
    static CCBMFontLayout layoutText(const CCBMFontConfiguration& font, const std::string& text, float width,
                                     CCTextAlignment alignment, int tracking);
};
