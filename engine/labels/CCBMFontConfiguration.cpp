/*
 * Reads the text BMFont format into a CCBMFontConfiguration and keeps one parsed font per file in
 * a process-wide cache. configurationForFile loads the file and hands its text to initWithText.
 * initWithText splits the text at newlines, lets a LineParser cut each line into a tag and
 * key=value pairs, and dispatches by tag to the code for common, page, char and kerning lines. All
 * checks write into one shared error string, and the first failure is kept and stops the loop.
 * checkComplete then requires a common line, at least one page, no gaps among the page ids and no
 * character on a missing page.
 */
#include "labels/CCBMFontConfiguration.h"

#include "platform/CCEngineLog.h"
#include "platform/CCFileUtils.h"
#include "textures/CCTextureCache.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>

namespace {

// Bound for coordinates, sizes, offsets and advances read from the file; offsets, base and kerning
// also accept its negative.
constexpr int kMaxCoordinate = 65536;
// Highest Unicode code point; character ids and kerning characters above it are refused.
constexpr int kMaxCodePoint = 0x10FFFF;

// The function-local static makes the map exist on first use. It owns one reference to each font
// it holds, taken from the new in configurationForFile and given back in
// purgeCachedConfigurations.
std::map<std::string, CCBMFontConfiguration*>& cachedConfigurations()
{
    static std::map<std::string, CCBMFontConfiguration*> cache;
    return cache;
}

// Puts the first character in the high 32 bits, so first 65 and second 86 give 0x0000004100000056,
// and (65, 86) and (86, 65) stay distinct keys.
uint64_t kerningKey(unsigned int first, unsigned int second)
{
    return (static_cast<uint64_t>(first) << 32) | second;
}

// '\r' counts as a blank, so a line ending in CRLF loses its '\r' like a trailing space.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

// The key=value pairs of one line, read on demand with range checks. Values may be
// quoted ("file=\"a b.png\"").
class CCBMFontConfiguration::LineParser {
public:
    // The first word is the tag. Each later word up to '=' or a blank is a key, and a key with no
    // '=' gets an empty value. The views point into `line`, so the parser must not outlive that
    // text.
    LineParser(std::string_view line, int lineNumber, std::string& error) : m_lineNumber(lineNumber), m_error(error)
    {
        size_t at = skipBlanks(line, 0);
        const size_t tagEnd = wordEnd(line, at);
        m_tag = line.substr(at, tagEnd - at);
        at = tagEnd;
        while ((at = skipBlanks(line, at)) < line.size()) {
            const size_t keyEnd = line.find_first_of("= \t\r", at);
            const std::string_view key = line.substr(at, keyEnd - at);
            at = keyEnd;
            std::string_view value;
            if (at < line.size() && line[at] == '=') {
                at = readValue(line, at + 1, value);
            }
            m_pairs.emplace_back(key, value);
        }
    }

    std::string_view tag() const { return m_tag; }

    // The integer under `key`, which must lie in [minimum, maximum]; `fallback` when
    // the key is absent. Sets the error for a malformed or out-of-range value.
    int integer(std::string_view key, int minimum, int maximum, int fallback = 0)
    {
        const std::string_view* text = find(key);
        if (!text) {
            return fallback;
        }
        int value = 0;
        // from_chars must consume the whole text, so "12px" stops at 'p' and is refused, as is
        // text with no digits.
        const auto [end, status] = std::from_chars(text->data(), text->data() + text->size(), value);
        if (status != std::errc() || end != text->data() + text->size() || value < minimum || value > maximum) {
            fail("bad value for \"" + std::string(key) + "\"");
            return fallback;
        }
        return value;
    }

    // The text under `key`; empty when absent.
    std::string text(std::string_view key) const
    {
        const std::string_view* value = find(key);
        return value ? std::string(*value) : std::string();
    }

    bool has(std::string_view key) const { return find(key) != nullptr; }

    void fail(const std::string& reason)
    {
        // Only the first failure is kept, so the message names the line that went wrong first.
        if (m_error.empty()) {
            m_error = "line " + std::to_string(m_lineNumber) + ": " + reason;
        }
    }

private:
    static size_t skipBlanks(std::string_view line, size_t at)
    {
        while (at < line.size() && isBlank(line[at])) {
            ++at;
        }
        return at;
    }

    static size_t wordEnd(std::string_view line, size_t at)
    {
        while (at < line.size() && !isBlank(line[at])) {
            ++at;
        }
        return at;
    }

    static size_t readValue(std::string_view line, size_t at, std::string_view& value)
    {
        // A quoted value runs to the next quote and may hold blanks; without a closing quote it
        // runs to the end of the line.
        if (at < line.size() && line[at] == '"') {
            const size_t close = line.find('"', at + 1);
            const size_t end = close == std::string_view::npos ? line.size() : close;
            value = line.substr(at + 1, end - at - 1);
            return close == std::string_view::npos ? end : close + 1;
        }
        const size_t end = wordEnd(line, at);
        value = line.substr(at, end - at);
        return end;
    }

    // Linear search over a line's few pairs; when a key is given twice, the first one wins.
    const std::string_view* find(std::string_view key) const
    {
        for (const auto& pair : m_pairs) {
            if (pair.first == key) {
                return &pair.second;
            }
        }
        return nullptr;
    }

    int m_lineNumber;
    std::string& m_error;
    std::string_view m_tag;
    std::vector<std::pair<std::string_view, std::string_view>> m_pairs;
};

CCBMFontConfiguration* CCBMFontConfiguration::configurationForFile(const std::string& fntFile)
{
    // Fonts are cached under the texture cache's key for the path, not under the raw string.
    const std::string key = CCTextureCache::keyForPath(fntFile);
    auto& cache = cachedConfigurations();
    if (const auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    const auto bytes = CCFileUtils::sharedFileUtils()->getFileData(fntFile);
    // A failed read or parse caches nothing, so a later call tries the file again.
    if (!bytes) {
        ccEngineLog("CCBMFontConfiguration: cannot read font %s", fntFile.c_str());
        return nullptr;
    }
    auto* configuration = new CCBMFontConfiguration();
    std::string error;
    const std::string text(bytes->begin(), bytes->end());
    // Page files resolve against the .fnt file's directory: "fonts/hud.fnt" gives "fonts".
    if (!configuration->initWithText(text, std::filesystem::path(fntFile).parent_path().string(), error)) {
        ccEngineLog("CCBMFontConfiguration: cannot read font %s: %s", fntFile.c_str(), error.c_str());
        configuration->release();
        return nullptr;
    }
    // The caller gets no reference of its own; the cache's reference keeps the font alive until
    // the purge.
    cache.emplace(key, configuration);
    return configuration;
}

void CCBMFontConfiguration::purgeCachedConfigurations()
{
    for (auto& entry : cachedConfigurations()) {
        entry.second->release();
    }
    cachedConfigurations().clear();
}

bool CCBMFontConfiguration::initWithText(const std::string& text, const std::string& directory, std::string& error)
{
    error.clear();
    // Binary BMFont files begin with "BMF" and are refused up front rather than parsed as text.
    if (text.rfind("BMF", 0) == 0) {
        error = "binary BMFont files are not supported";
        return false;
    }
    bool sawCommon = false;
    std::string_view rest(text);
    // Lines are numbered from 1 for messages. Tags other than the four below, such as info and
    // chars, are skipped.
    for (int lineNumber = 1; !rest.empty() && error.empty(); ++lineNumber) {
        const size_t newline = rest.find('\n');
        LineParser line(rest.substr(0, newline), lineNumber, error);
        rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
        if (line.tag() == "common") {
            sawCommon = true;
            // An absent key gives 0 with no error, so a common line without lineHeight still
            // parses.
            m_lineHeight = line.integer("lineHeight", 0, kMaxCoordinate);
            m_base = line.integer("base", -kMaxCoordinate, kMaxCoordinate);
        } else if (line.tag() == "page") {
            addPage(line, directory);
        } else if (line.tag() == "char") {
            addChar(line);
        } else if (line.tag() == "kerning") {
            // A repeated pair overwrites the earlier amount.
            m_kernings[kerningKey(line.integer("first", 0, kMaxCodePoint), line.integer("second", 0, kMaxCodePoint))] =
                line.integer("amount", -kMaxCoordinate, kMaxCoordinate);
        }
    }
    if (error.empty()) {
        checkComplete(sawCommon, error);
    }
    return error.empty();
}

void CCBMFontConfiguration::addPage(LineParser& line, const std::string& directory)
{
    // Pages may come in any order. The vector grows to the highest id, and skipped ids stay empty
    // for checkComplete to reject. With an empty directory the name is used as given.
    const int id = line.integer("id", 0, static_cast<int>(kMaxPages) - 1);
    const std::string file = line.text("file");
    if (file.empty()) {
        line.fail("page without a file");
        return;
    }
    if (static_cast<size_t>(id) >= m_pageFiles.size()) {
        m_pageFiles.resize(static_cast<size_t>(id) + 1);
    }
    m_pageFiles[static_cast<size_t>(id)] = directory.empty() ? file : directory + "/" + file;
}

void CCBMFontConfiguration::addChar(LineParser& line)
{
    // Tested first because integer would quietly turn a missing id into character 0.
    if (!line.has("id")) {
        line.fail("char without an id");
        return;
    }
    CCBMFontChar glyph;
    glyph.id = static_cast<unsigned int>(line.integer("id", 0, kMaxCodePoint));
    glyph.rect = CCRect(static_cast<float>(line.integer("x", 0, kMaxCoordinate)),
                        static_cast<float>(line.integer("y", 0, kMaxCoordinate)),
                        static_cast<float>(line.integer("width", 0, kMaxCoordinate)),
                        static_cast<float>(line.integer("height", 0, kMaxCoordinate)));
    glyph.xOffset = line.integer("xoffset", -kMaxCoordinate, kMaxCoordinate);
    glyph.yOffset = line.integer("yoffset", -kMaxCoordinate, kMaxCoordinate);
    glyph.xAdvance = line.integer("xadvance", -kMaxCoordinate, kMaxCoordinate);
    glyph.page = static_cast<unsigned int>(line.integer("page", 0, static_cast<int>(kMaxPages) - 1));
    // A repeated id replaces the earlier glyph.
    m_chars[glyph.id] = glyph;
}

void CCBMFontConfiguration::checkComplete(bool sawCommon, std::string& error) const
{
    if (!sawCommon) {
        error = "no \"common\" line";
    } else if (m_pageFiles.empty()) {
        error = "no page";
    } else if (m_chars.empty()) {
        error = "no characters";
    }
    for (size_t page = 0; error.empty() && page < m_pageFiles.size(); ++page) {
        if (m_pageFiles[page].empty()) {
            error = "page " + std::to_string(page) + " has no file";
        }
    }
    // m_chars is unordered, so when several characters use missing pages, which one gets reported
    // is not fixed.
    for (const auto& [id, glyph] : m_chars) {
        if (error.empty() && glyph.page >= m_pageFiles.size()) {
            error = "character " + std::to_string(id) + " uses missing page " + std::to_string(glyph.page);
        }
    }
}

const CCBMFontChar* CCBMFontConfiguration::charFor(unsigned int id) const
{
    const auto found = m_chars.find(id);
    return found == m_chars.end() ? nullptr : &found->second;
}

int CCBMFontConfiguration::kerningAmount(unsigned int first, unsigned int second) const
{
    const auto found = m_kernings.find(kerningKey(first, second));
    return found == m_kernings.end() ? 0 : found->second;
}
