// CCPropertyList: reads XML property lists (as sprite-sheet packers write them) into
// engine containers: dict -> CCDictionary, array -> CCArray, and every scalar (string,
// integer, real, true, false) -> CCString ("1"/"0" for the two flags, so both the int
// and the bool readers see them). Depends on pugixml.
#pragma once

#include <cstddef>
#include <string>

class CCDictionary;
class CCObject;

class CCPropertyList {
public:
    // Containers deeper than this are refused, so hostile files cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;

    // The root value of a property list held in memory (autoreleased), or null with the
    // reason in `error`.
    static CCObject* parse(const unsigned char* data, size_t size, std::string& error);
    // The root dictionary of a property-list file (autoreleased), or null after one log
    // line naming the file and the reason.
    static CCDictionary* dictionaryWithContentsOfFile(const std::string& fileName);
};
