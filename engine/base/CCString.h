// CCString: an engine-object text with the number, point, size and rectangle readers
// that dictionaries and property lists rely on.
//
// Readers never fail: text that does not start with the expected form reads as 0
// (numbers) or as the zero point, size or rectangle; see each reader for details.
#pragma once

#include "base/CCGeometry.h"
#include "base/CCObject.h"

#include <string>

class CCString : public CCObject {
public:
    CCString() = default;
    explicit CCString(std::string text) : m_string(std::move(text)) {}

    static CCString* create(const std::string& text);
    static CCString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static CCString* createWithData(const unsigned char* data, unsigned long length);

    const char* getCString() const { return m_string.c_str(); }
    const std::string& getString() const { return m_string; }
    unsigned int length() const { return static_cast<unsigned int>(m_string.size()); }
    int compare(const char* text) const { return m_string.compare(text); }
    bool isEqual(const CCObject* object) const override;

    // Leading decimal integer (optional sign); no digits read as 0; values beyond the
    // type's range saturate.
    int intValue() const;
    // Leading unsigned decimal digits; text that does not begin with a digit reads as 0;
    // values above 4294967295 saturate.
    unsigned int uintValue() const;
    // Leading decimal number; no number, or one that is not finite in the type, reads as 0.
    float floatValue() const;
    double doubleValue() const;
    // False for "", "0" and "false"; true for everything else.
    bool boolValue() const;

private:
    std::string m_string;
};

// "{x,y}" to a point, "{w,h}" to a size, "{{x,y},{w,h}}" to a rectangle. Blanks are
// allowed around numbers; anything malformed (missing braces or commas, extra text,
// numbers that are not finite) reads as zero.
CCPoint CCPointFromString(const std::string& text);
CCSize CCSizeFromString(const std::string& text);
CCRect CCRectFromString(const std::string& text);

// printf-style formatting into a std::string, without a length limit.
std::string ccFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
