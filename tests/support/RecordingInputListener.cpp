/*
 * Prints a recorded input as "{kind code, detail}", so gtest shows readable values when the
 * expected and recorded inputs differ.
 */
#include "RecordingInputListener.h"

std::ostream& operator<<(std::ostream& out, const RecordedInput& input)
{
    // Ordered as the Kind enum, whose values index this table.
    static const char* const kinds[] = {"key pressed", "key released", "button pressed", "button released",
                                        "axis moved"};
    return out << "{" << kinds[input.kind] << " " << input.code << ", " << input.detail << "}";
}
