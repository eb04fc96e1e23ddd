// idFromText: the model id that an attribute keeps as text (a font, a power-up, a
// level section chosen in the editor): the unsigned decimal number the text begins
// with, 0 when it begins with no digit, the largest unsigned value when it overflows.
#pragma once

#include <climits>
#include <cstdint>
#include <string>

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
