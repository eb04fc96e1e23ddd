// CCBMFontConfiguration: a bitmap font in the text form of the BMFont format ("info",
// "common", "page", "chars", "char", "kernings", "kerning" lines of key=value pairs).
// Parsed fonts are cached by file, so loading a font once preloads it for every label.
#pragma once

#include "base/CCGeometry.h"
#include "base/CCObject.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// One glyph: where it lies on its page and how it sits on the line, in pixels.
struct CCBMFontChar {
    unsigned int id = 0;
    CCRect rect;
    int xOffset = 0;  // from the pen to the glyph's left edge
    int yOffset = 0;  // from the line's top down to the glyph's top edge
    int xAdvance = 0; // pen movement after the glyph
    unsigned int page = 0;
};

class CCBMFontConfiguration : public CCObject {
public:
    // Page ids above this are refused; real fonts use a handful.
    static constexpr unsigned int kMaxPages = 256;

    // The cached font of a .fnt file, parsed on first use; null (with a log line) when
    // the file is missing or malformed.
    static CCBMFontConfiguration* configurationForFile(const std::string& fntFile);
    static void purgeCachedConfigurations();

    // Parses the text of a font whose page files are relative to `directory`. False with
    // the reason in `error`.
    bool initWithText(const std::string& text, const std::string& directory, std::string& error);

    int getLineHeight() const { return m_lineHeight; }
    int getBase() const { return m_base; }
    // Page image paths by page id.
    const std::vector<std::string>& getPageFiles() const { return m_pageFiles; }
    // Null for a character the font does not have.
    const CCBMFontChar* charFor(unsigned int id) const;
    // Extra pen movement between two characters (0 when the pair has no kerning).
    int kerningAmount(unsigned int first, unsigned int second) const;
    // True the first time a text asks for a character the font lacks, so each missing
    // character is reported once per font.
    bool noteMissingChar(unsigned int id) const { return m_reportedMissing.insert(id).second; }

private:
    class LineParser;

    void addPage(LineParser& line, const std::string& directory);
    void addChar(LineParser& line);
    void checkComplete(bool sawCommon, std::string& error) const;

    int m_lineHeight = 0;
    int m_base = 0;
    std::vector<std::string> m_pageFiles;
    std::unordered_map<unsigned int, CCBMFontChar> m_chars;
    std::unordered_map<uint64_t, int> m_kernings;
    mutable std::unordered_set<unsigned int> m_reportedMissing;
};
