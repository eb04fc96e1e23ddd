// The lock states of purchasable things: a program-wide table from key text to locked
// (true = locked), its text form ("key:1;key:0"), and the listeners that purchase
// buttons register to bind again after every rebuild of the table.
//
// Buttons keep pointers into the table: its elements stay where they are while others
// are added; only a rebuild (parseLockStates, or clearing the table) moves them, and
// the listeners are then called.
//
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

using VqLockStateTable = std::unordered_map<std::string, bool>;

VqLockStateTable& lockStateTable();
// The key's lock state, added locked when absent.
bool& lockState(const std::string& key);

struct VqLockStateListener {
    // Identifies the entries removeLockStateListener drops; never called through.
    const void* owner = nullptr;
    std::function<void()> callback;
    // Unique within the run, so a walk can tell an entry that is gone.
    unsigned long long serial = 0;
};

// The registered listeners, in the order they were added.
const std::vector<VqLockStateListener>& lockStateListeners();
void addLockStateListener(const void* owner, std::function<void()> callback);
// Drops every entry of `owner`.
void removeLockStateListener(const void* owner);
// Drops every entry (a fresh run).
void clearLockStateListeners();
// Calls the listeners in order. A listener removed by an earlier one in the same walk is
// not called; one added during the walk waits for the next.
void notifyLockStateListeners();

// The table as text, in its iteration order; empty for an empty table.
std::string formatLockStates();
// Rebuilds the table from its text (the first occurrence of a key wins; a value that
// is absent or not "1" or "0" reads as unlocked) and then notifies the listeners, also
// for an empty text.
void parseLockStates(const std::string& text);
