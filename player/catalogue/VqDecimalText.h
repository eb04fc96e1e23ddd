// numberFromText: the number at the start of a text attribute that holds a model id or
// another number in decimal ("Affected asset", "Scene", "Object Asset"). Read as a
// string stream reads it: leading blanks are skipped and whatever follows the digits is
// ignored; a text that does not start with a number, or whose number does not fit T,
// gives 0.
#pragma once

#include <sstream>
#include <string>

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
