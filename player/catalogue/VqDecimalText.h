// Numbers that text attributes keep in decimal: model ids chosen in the editor (a font,
// a power-up, a level section) and the signed numbers some components store as text.
#pragma once

#include <climits>
#include <cstdint>
#include <sstream>
#include <string>

// The unsigned decimal number the text begins with, 0 when it begins with no digit, the
// largest unsigned value when it overflows.
inline unsigned idFromText(const std::string& text)
{
    std::uint64_t value = 0;
    for (char digit : text) {
        if (digit < '0' || digit > '9') {
            break;
        }
        value = value * 10 + static_cast<unsigned>(digit - '0');
        if (value > UINT_MAX) {
            return UINT_MAX;
        }
    }
    return static_cast<unsigned>(value);
}

// Read as a string stream reads it ("Affected asset", "Scene", "Object Asset"): leading
// blanks are skipped and whatever follows the number is ignored; a text that does not
// start with a number, or whose number does not fit T, gives 0.
template <class T>
T numberFromText(const std::string& text)
{
    std::istringstream stream(text);
    T number{};
    if (!(stream >> number)) {
        return T{};
    }
    return number;
}
