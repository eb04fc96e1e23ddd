// Keys.pack and the password text from any bytes: key names or a clear exception,
// never a crash, and names that keep the key list's rules.
#include "model/VqKeysPack.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

void checkKeyNames(std::string_view text)
{
    try {
        const std::vector<std::string> names = readKeyIndex(text);
        std::unordered_set<std::string> seen;
        std::size_t nameBytes = 0;
        for (const std::string& name : names) {
            if (name.find('\n') != std::string::npos || (!name.empty() && !seen.insert(name).second)) {
                __builtin_trap();
            }
            nameBytes += name.size();
        }
        if (names.empty() || names.size() + nameBytes > text.size() + 1) {
            __builtin_trap();
        }
    } catch (const std::runtime_error&) {
        const bool hasName = text.find_first_not_of('\n') != std::string_view::npos;
        if (hasName && text.find('\n') != std::string_view::npos) {
            __builtin_trap(); // refused only without a line feed or without a name
        }
    }
}

void checkPassword(std::string_view text)
{
    try {
        if (unscramblePassword(text).size() > text.size() * 3 / 4) {
            __builtin_trap();
        }
    } catch (const std::invalid_argument&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkKeyNames(text);
    checkKeyNames(descrambleKeys({data, size}, "fuzz"));
    checkPassword(text);
    return 0;
}
