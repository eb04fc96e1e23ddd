/*
 * Turns a unit model's "k" strings into integer codes by scanning a small fixed table for each
 * kind of setting. The tables are function-local statics built once. Any string not in a table,
 * including "kDestroyNo", maps to 0.
 */
#include "objects/units/VqUnitCodes.h"

#include <array>
#include <utility>

namespace unit_codes {

namespace {

// Scans the table from the start and returns the code of the first name that equals the key
// exactly, case included, or 0 when none does.
template <std::size_t N>
int codeOf(const std::string& key, const std::array<std::pair<const char*, int>, N>& table)
{
    for (const auto& [name, code] : table) {
        if (key == name) {
            return code;
        }
    }
    return 0;
}

} // namespace

int objectTypeCode(const std::string& type)
{
    static const std::array<std::pair<const char*, int>, 3> table{{
        {"kPlatformObjectType", kPlatformObject},
        {"kEnemyObjectType", kEnemyObject},
        {"kDecorationObjectType", kDecorationObject},
    }};
    return codeOf(type, table);
}

int destroyTypeCode(const std::string& type)
{
    // The table starts at 1, so "kDestroyNo" is found by falling through to 0. For example,
    // "kDestroyEnemyCollision" gives 2.
    static const std::array<std::pair<const char*, int>, 3> table{{
        {"kDestroyCollision", 1},
        {"kDestroyEnemyCollision", 2},
        {"kDestroyAllCollision", 3},
    }};
    return codeOf(type, table);
}

int wakeUpModeCode(const std::string& mode)
{
    static const std::array<std::pair<const char*, int>, 2> table{{
        {"kTimeBasedWakeup", kTimeBasedWakeup},
        {"kCollisionBasedWakeup", kCollisionBasedWakeup},
    }};
    return codeOf(mode, table);
}

int sleepModeCode(const std::string& mode)
{
    // Only distance-based sleep has a code (1); every other string, an empty one included, gives
    // 0.
    static const std::array<std::pair<const char*, int>, 1> table{{{"kDistanceBasedSleep", 1}}};
    return codeOf(mode, table);
}

} // namespace unit_codes
