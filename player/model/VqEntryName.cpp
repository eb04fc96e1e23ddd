/*
 * Lowers A to Z byte by byte and leaves every other byte, UTF-8 included, as it is: "Keys.PACK"
 * becomes "keys.pack".
 */
#include "model/VqEntryName.h"

#include <algorithm>

std::string foldedEntryName(std::string_view name)
{
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return folded;
}
