/*
 * Builds autoreleased CCString objects from printf formats or raw bytes, and reads their text as
 * numbers, booleans and geometry. Number readers use the C conversion functions and turn
 * out-of-range or non-finite results into saturated values or zero. Geometry readers trim blanks,
 * strip braces and split on commas through small helpers that return optional values, and any
 * failure gives the zero value.
 */
#include "base/CCString.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace {

std::string vformat(const char* format, va_list args)
{
    va_list copy;
    // The first vsnprintf only measures, and it consumes a copy of the list, so args is still
    // unused for the second, writing pass.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Negative means an encoding error and zero means empty output; both give an empty string.
    if (needed <= 0) {
        return {};
    }
    // One extra byte for the terminator vsnprintf writes: "%d" with 42 measures 2 and needs 3.
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(needed));
}

// A finite number that fills the whole view (blanks around it allowed).
std::optional<float> parseWholeFloat(std::string_view text)
{
    // strtof needs a null-terminated string, which a view does not promise, so the text is copied.
    const std::string copy(text);
    char* end = nullptr;
    // errno is cleared so that an ERANGE seen below can only come from this call.
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    // strtof skips leading whitespace itself; "inf" parses but is rejected by isfinite.
    if (end == copy.c_str() || errno == ERANGE || !std::isfinite(value)) {
        return std::nullopt;
    }
    while (*end == ' ' || *end == '\t') {
        ++end;
    }
    // Only blanks and tabs may follow the number: " 1.5 " reads as 1.5, and "1.5x" as nothing.
    if (*end != '\0') {
        return std::nullopt;
    }
    return value;
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The inside of "{...}", or nothing when the braces are missing.
std::optional<std::string_view> insideBraces(std::string_view text)
{
    text = trimmed(text);
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') {
        return std::nullopt;
    }
    return text.substr(1, text.size() - 2);
}

// "{a,b}" to its two numbers.
std::optional<std::pair<float, float>> parsePair(std::string_view text)
{
    const auto inside = insideBraces(text);
    // Nested braces are rejected here, so a rectangle string never parses as a pair.
    if (!inside || inside->find_first_of("{}") != std::string_view::npos) {
        return std::nullopt;
    }
    const auto comma = inside->find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto first = parseWholeFloat(inside->substr(0, comma));
    // Everything after the first comma is the second number, so "{1,2,3}" fails because "2,3" is
    // not a whole number.
    const auto second = parseWholeFloat(inside->substr(comma + 1));
    if (!first || !second) {
        return std::nullopt;
    }
    return std::make_pair(*first, *second);
}

} // namespace

CCString* CCString::create(const std::string& text)
{
    auto* string = new CCString(text);
    string->autorelease();
    return string;
}

CCString* CCString::createWithFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return create(text);
}

CCString* CCString::createWithData(const unsigned char* data, unsigned long length)
{
    // Null data gives the empty text, whatever the length.
    return create(data ? std::string(reinterpret_cast<const char*>(data), length) : std::string());
}

bool CCString::isEqual(const CCObject* object) const
{
    const auto* other = dynamic_cast<const CCString*>(object);
    return other && other->m_string == m_string;
}

int CCString::intValue() const
{
    // strtoll skips leading whitespace, takes a sign and stops at the first non-digit; the result
    // is then clamped to int, so "3000000000" gives INT_MAX.
    const long long value = std::strtoll(m_string.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

unsigned int CCString::uintValue() const
{
    unsigned long long value = 0;
    for (char c : m_string) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Because this is checked after each digit, value is at most UINT_MAX before the next
        // multiply and cannot overflow: "4294967296" gives UINT_MAX.
        if (value > UINT_MAX) {
            return UINT_MAX;
        }
    }
    return static_cast<unsigned int>(value);
}

float CCString::floatValue() const
{
    errno = 0;
    const float value = std::strtof(m_string.c_str(), nullptr);
    return (errno == ERANGE || !std::isfinite(value)) ? 0.0f : value;
}

double CCString::doubleValue() const
{
    errno = 0;
    const double value = std::strtod(m_string.c_str(), nullptr);
    return (errno == ERANGE || !std::isfinite(value)) ? 0.0 : value;
}

bool CCString::boolValue() const
{
    // Matches are exact and case-sensitive: "False" and "0.0" are true.
    return !(m_string.empty() || m_string == "0" || m_string == "false");
}

CCPoint CCPointFromString(const std::string& text)
{
    const auto pair = parsePair(text);
    return pair ? CCPoint(pair->first, pair->second) : CCPointZero;
}

CCSize CCSizeFromString(const std::string& text)
{
    const auto pair = parsePair(text);
    return pair ? CCSize(pair->first, pair->second) : CCSizeZero;
}

CCRect CCRectFromString(const std::string& text)
{
    const auto inside = insideBraces(text);
    if (!inside) {
        return CCRectZero;
    }
    // "{x,y},{w,h}": the split is the comma right after the first closing brace.
    const auto firstClose = inside->find('}');
    if (firstClose == std::string_view::npos) {
        return CCRectZero;
    }
    // For "{{0,0},{10,20}}" the inside is "{0,0},{10,20}": the first '}' is at 4 and the comma at
    // 5, which gives "{0,0}" and "{10,20}".
    const auto comma = inside->find_first_not_of(" \t", firstClose + 1);
    if (comma == std::string_view::npos || (*inside)[comma] != ',') {
        return CCRectZero;
    }
    const auto origin = parsePair(inside->substr(0, firstClose + 1));
    const auto size = parsePair(inside->substr(comma + 1));
    if (!origin || !size) {
        return CCRectZero;
    }
    return {origin->first, origin->second, size->first, size->second};
}

std::string ccFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}
