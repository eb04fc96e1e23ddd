// The program-wide key table behind VqMessagePack's static key operations. Written only
// by the start-up load on the main thread before the loading thread exists, then read.
#include "model/VqMessagePack.h"

#include <array>
#include <stdexcept>

namespace {

// The two maps are inverses rebuilt together by setKeys; collected and collecting serve the key
// collection pass and are reset only by clearKeys.
struct KeyTable {
    std::unordered_map<std::string, int> namesToIndices;
    std::unordered_map<int, std::string> indicesToNames;
    std::set<std::string> collected;
    bool collecting = false;
};

// A function-local static is built on its first call, so its construction does not depend on the
// order in which other files' statics are initialised.
KeyTable& keyTable()
{
    static KeyTable table;
    return table;
}

struct ReservedKey {
    const char* name;
    int index;
};

// What the first read of the general settings needs before the key list is installed.
constexpr std::array<ReservedKey, 4> kReservedKeys{{
    {"id", 42},
    {"Class Name", 33},
    {"value", 10},
    {"User ID", 50},
}};

} // namespace

// When two names share an index, indicesToNames keeps whichever the unordered iteration reaches
// last. Both maps are rebuilt before keyTableChanged runs, so anything it reads sees the new
// table.
void VqMessagePack::setKeys(const std::unordered_map<std::string, int>& namesToIndices)
{
    KeyTable& table = keyTable();
    table.namesToIndices = namesToIndices;
    table.indicesToNames.clear();
    for (const auto& [name, index] : table.namesToIndices) {
        table.indicesToNames[index] = name;
    }
    VqKeyName::keyTableChanged();
}

// Besides the two maps, this also empties the collected set and turns collecting off, leaving the
// table as it was at start-up.
void VqMessagePack::clearKeys()
{
    KeyTable& table = keyTable();
    table.namesToIndices.clear();
    table.indicesToNames.clear();
    table.collected.clear();
    table.collecting = false;
    VqKeyName::keyTableChanged();
}

int VqMessagePack::keyIndex(const std::string& name)
{
    const KeyTable& table = keyTable();
    auto installed = table.namesToIndices.find(name);
    if (installed != table.namesToIndices.end()) {
        return installed->second;
    }
    // A reserved index is returned only while no installed key holds it. For example, "id" gives
    // 42 before setKeys, but -1 once an installed list maps some name to 42.
    for (const ReservedKey& reserved : kReservedKeys) {
        if (name == reserved.name) {
            return table.indicesToNames.count(reserved.index) ? -1 : reserved.index;
        }
    }
    return -1;
}

// Unlike keyIndex, this ignores the reserved fallback, so it returns -1 for a reserved name that
// is not installed.
int VqMessagePack::installedKeyIndex(const std::string& name)
{
    const KeyTable& table = keyTable();
    auto installed = table.namesToIndices.find(name);
    return installed == table.namesToIndices.end() ? -1 : installed->second;
}

// This goes through installedKeyIndex, so reserved names not yet installed throw too.
int VqMessagePack::requireKeyIndex(const std::string& name)
{
    const int index = installedKeyIndex(name);
    if (index == -1) {
        throwMissingKey();
    }
    return index;
}

void VqMessagePack::throwMissingKey()
{
    throw std::runtime_error("A key is not present");
}

// Unknown indices throw std::out_of_range with the same message unordered_map::at uses.
std::string VqMessagePack::keyName(int index)
{
    const KeyTable& table = keyTable();
    auto found = table.indicesToNames.find(index);
    if (found == table.indicesToNames.end()) {
        throw std::out_of_range("invalid unordered_map<K, T> key");
    }
    return found->second;
}

bool VqMessagePack::isCollectingKeys()
{
    return keyTable().collecting;
}

void VqMessagePack::setCollectingKeys(bool collecting)
{
    keyTable().collecting = collecting;
}

// This inserts whether or not collecting is on. Being a set, it keeps one copy of each name.
void VqMessagePack::collectKey(const std::string& name)
{
    keyTable().collected.insert(name);
}

const std::set<std::string>& VqMessagePack::collectedKeys()
{
    return keyTable().collected;
}
