/*
 * Keeps the lock table and the listener list as function-local statics. parseLockStates clears and
 * refills the table, then notifies on a copy of the listener list. Each copied entry is checked by
 * serial against the live list, so removals made during the walk take effect.
 */
#include "services/VqLockStates.h"

#include "services/VqRecordText.h"

#include <algorithm>

namespace {

std::vector<VqLockStateListener>& listeners()
{
    static std::vector<VqLockStateListener> list;
    return list;
}

// Matched by serial rather than owner, so an entry that was removed and re-added under the same
// owner still counts as gone.
bool isListening(unsigned long long serial)
{
    const auto& list = listeners();
    return std::any_of(list.begin(), list.end(),
                       [serial](const VqLockStateListener& listener) { return listener.serial == serial; });
}

bool readLocked(std::string_view value)
{
    std::istringstream in = classicReader(value);
    bool locked = false;
    // A value the stream cannot read as a bool fails the read and yields false, i.e. unlocked.
    return (in >> locked) && locked;
}

} // namespace

VqLockStateTable& lockStateTable()
{
    static VqLockStateTable table;
    return table;
}

bool& lockState(const std::string& key)
{
    // try_emplace leaves an existing value untouched and inserts true only for a new key.
    return lockStateTable().try_emplace(key, true).first->second;
}

const std::vector<VqLockStateListener>& lockStateListeners()
{
    return listeners();
}

void addLockStateListener(const void* owner, std::function<void()> callback)
{
    static unsigned long long nextSerial = 0;
    // Pre-increment makes the first serial 1, so no listener ever carries the default serial 0.
    listeners().push_back({owner, std::move(callback), ++nextSerial});
}

void removeLockStateListener(const void* owner)
{
    std::erase_if(listeners(), [owner](const VqLockStateListener& listener) { return listener.owner == owner; });
}

void clearLockStateListeners()
{
    listeners().clear();
}

void notifyLockStateListeners()
{
    // The walk runs over a copy, so a callback that adds or removes listeners cannot invalidate
    // the iteration.
    const std::vector<VqLockStateListener> snapshot = listeners();
    for (const VqLockStateListener& listener : snapshot) {
        if (listener.callback && isListening(listener.serial)) {
            listener.callback();
        }
    }
}

std::string formatLockStates()
{
    std::ostringstream out = classicWriter();
    const char* separator = "";
    for (const auto& [key, locked] : lockStateTable()) {
        out << separator << key << ':' << locked;
        separator = ";";
    }
    return out.str();
}

void parseLockStates(const std::string& text)
{
    lockStateTable().clear();
    for (const VqNamedRecord& piece : splitNamedRecords(text)) {
        // try_emplace keeps the first value of a repeated key.
        lockStateTable().try_emplace(std::string(piece.name), readLocked(piece.values));
    }
    notifyLockStateListeners();
}
