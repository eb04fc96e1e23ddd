/*
 * Turns a UTF-8 text into glyph positions for a bitmap font. layoutText decodes the text, splits
 * it into hard lines and drops characters the font lacks. With a width it wraps each line, then
 * measures every line and walks it again to set each glyph's centre. PenMeasure alone combines
 * advance, kerning and tracking, so wrapping, measuring and placing agree on widths.
 */
#include "labels/CCBMFontLayout.h"

#include "labels/CCBMFontConfiguration.h"
#include "platform/CCEngineLog.h"

#include <algorithm>
#include <cstdint>

namespace {

// Stands in for each malformed byte; it is then dropped like any character the font lacks, unless
// the font has it.
constexpr char32_t kReplacementChar = 0xFFFD;
constexpr char32_t kBlank = U' ';

// Length of the UTF-8 sequence a lead byte starts, 0 for a byte that cannot lead.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and up would pass U+10FFFF, so they
    // give 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

std::u32string decodeUtf8(const std::string& text)
{
    std::u32string decoded;
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = sequenceLength(lead);
        // A sequence cut short by the end of the text is invalid.
        bool valid = length > 0 && at + static_cast<size_t>(length) <= text.size();
        // The lead keeps its low 7 - length bits. For "é" (C3 A9), 0xC3 & 0x1F is 3 and (3 << 6) |
        // 0x29 is U+00E9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; valid && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + static_cast<size_t>(i)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        decoded.push_back(valid ? code : kReplacementChar);
        // Only the lead byte of a bad sequence is consumed, so a valid character right after it is
        // still decoded.
        at += valid ? static_cast<size_t>(length) : 1;
    }
    return decoded;
}

// Pen movement along a line of characters the font has.
class PenMeasure {
public:
    PenMeasure(const CCBMFontConfiguration& font, int tracking) : m_font(font), m_tracking(tracking) {}

    // Space before `code` when it follows `previous` (0 at the start of a line).
    float gapBefore(char32_t previous, char32_t code) const
    {
        // In 64 bits: a tracking that a label's float saturated to INT_MAX must not overflow.
        return previous ? static_cast<float>(std::int64_t{m_tracking} + m_font.kerningAmount(previous, code)) : 0.0f;
    }

    // Only characters the font has reach this, because hardLines filters them, so charFor is not
    // null.
    float advance(char32_t code) const { return static_cast<float>(m_font.charFor(code)->xAdvance); }

    float widthOf(const std::u32string& line) const
    {
        float pen = 0.0f;
        char32_t previous = 0;
        for (char32_t code : line) {
            pen += gapBefore(previous, code) + advance(code);
            previous = code;
        }
        return pen;
    }

    // Width of `line` with `code` appended, built from its known width so wrapping avoids
    // remeasuring.
    float widthWith(const std::u32string& line, float lineWidth, char32_t code) const
    {
        return lineWidth + gapBefore(line.empty() ? 0 : line.back(), code) + advance(code);
    }

private:
    const CCBMFontConfiguration& m_font;
    int m_tracking;
};

// The hard lines of the text, keeping only characters the font has.
std::vector<std::u32string> hardLines(const CCBMFontConfiguration& font, const std::string& text)
{
    // Starts with one line, so an empty text gives one empty line, and "a\n" gives two.
    std::vector<std::u32string> lines(1);
    for (char32_t code : decodeUtf8(text)) {
        if (code == U'\n') {
            lines.emplace_back();
        } else if (font.charFor(code)) {
            lines.back().push_back(code);
        } else if (font.noteMissingChar(code)) {
            ccEngineLog("CCLabelBMFont: the font has no character U+%04X", static_cast<unsigned int>(code));
        }
    }
    return lines;
}

void trimTrailingBlanks(std::u32string& line)
{
    while (!line.empty() && line.back() == kBlank) {
        line.pop_back();
    }
}

// Breaks one hard line so that each piece fits `width`.
void wrapLine(const std::u32string& line, float width, const PenMeasure& measure, std::vector<std::u32string>& out)
{
    std::u32string current;
    float currentWidth = 0.0f;
    for (char32_t code : line) {
        // A blank never starts a break, so trailing blanks may pass the width until they are
        // trimmed. The loop repeats because the carried part plus `code` may still overflow. For
        // example, with width 50, advance 10 and no kerning, "aaa b" is exactly 50; the next 'b'
        // makes 60, so "aaa" is emitted and "b" carries on.
        while (!current.empty() && code != kBlank && measure.widthWith(current, currentWidth, code) > width) {
            const size_t blank = current.find_last_of(kBlank);
            // With no blank there is no word to carry, so the whole piece is emitted and `code`
            // starts a new one. This breaks a long word between characters.
            std::u32string rest = blank == std::u32string::npos ? std::u32string() : current.substr(blank + 1);
            current.resize(blank == std::u32string::npos ? current.size() : blank);
            trimTrailingBlanks(current);
            if (!current.empty()) {
                out.push_back(current);
            }
            current = rest;
            currentWidth = measure.widthOf(current);
        }
        currentWidth = measure.widthWith(current, currentWidth, code);
        current.push_back(code);
    }
    // Pushed even when empty, so an empty hard line keeps its row.
    out.push_back(current);
}

float alignmentFactor(CCTextAlignment alignment)
{
    switch (alignment) {
    case kCCTextAlignmentCenter:
        return 0.5f;
    case kCCTextAlignmentRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

} // namespace

CCBMFontLayout CCBMFontLayout::layoutText(const CCBMFontConfiguration& font, const std::string& text, float width,
                                          CCTextAlignment alignment, int tracking)
{
    const PenMeasure measure(font, tracking);
    std::vector<std::u32string> lines;
    for (const std::u32string& line : hardLines(font, text)) {
        if (width > 0.0f) {
            wrapLine(line, width, measure, lines);
        } else {
            lines.push_back(line);
        }
    }
    std::vector<float> lineWidths;
    for (const std::u32string& line : lines) {
        lineWidths.push_back(measure.widthOf(line));
    }
    CCBMFontLayout layout;
    const auto lineHeight = static_cast<float>(font.getLineHeight());
    // There is always at least one line, so max_element has an element to return.
    layout.size.width = width > 0.0f ? width : *std::max_element(lineWidths.begin(), lineWidths.end());
    layout.size.height = lineHeight * static_cast<float>(lines.size());
    for (size_t row = 0; row < lines.size(); ++row) {
        // The pen starts at a share of the spare width; a centred 60-point line in a 100-point
        // label starts at 20.
        float pen = (layout.size.width - lineWidths[row]) * alignmentFactor(alignment);
        // Rows run down from the top. With line height 32 and two lines, row 1's top is 32, and a
        // glyph with yoffset 4 and height 20 is centred at y 18.
        const float top = layout.size.height - lineHeight * static_cast<float>(row);
        char32_t previous = 0;
        for (char32_t code : lines[row]) {
            const CCBMFontChar* glyph = font.charFor(code);
            pen += measure.gapBefore(previous, code);
            const CCPoint centre(pen + static_cast<float>(glyph->xOffset) + glyph->rect.size.width / 2.0f,
                                 top - static_cast<float>(glyph->yOffset) - glyph->rect.size.height / 2.0f);
            layout.glyphs.push_back({glyph, centre});
            pen += measure.advance(code);
            previous = code;
        }
    }
    return layout;
}
