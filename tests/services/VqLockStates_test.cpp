/*
 * Tests the lock-state store, which reads semicolon-separated "key:value" records, writes them
 * back, hands out a stored flag per key and calls registered listeners after each parse. Each
 * parse replaces every key with those of the new text and then runs the listeners in the order
 * they were added. A listener may remove or add listeners while the walk is going on. Written text
 * goes through sortedRecords before comparing, so the expectations do not depend on the order the
 * store writes records in.
 */
#include "services/VqLockStates.h"

#include "CleanRun.h"
#include "SavedTextSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class LockStatesTest : public CleanRunTest {};

struct TextCase {
    const char* what;
    const char* text;
    // The text written back, records sorted.
    const char* written;
};

// With "a:1;;b:0;a:0", the empty piece between the two semicolons is dropped and the later a:0 is
// ignored because a already exists, giving a:1;b:0. "Act 1: Forest:1" keeps its whole key, so the
// value is split off at the last colon, not the first.
const TextCase kTexts[] = {
    {"empty text", "", ""},
    {"empty piece skipped, first key wins", "a:1;;b:0;a:0", "a:1;b:0"},
    {"no value reads unlocked", "a", "a:0"},
    {"a value other than 1 or 0 reads unlocked", "a:2;b:x;c:", "a:0;b:0;c:0"},
    {"key holding a colon", "Act 1: Forest:1", "Act 1: Forest:1"},
};

TEST_F(LockStatesTest, TextsReadAndWriteBack)
{
    // Every case runs twice, the second time while a ScopedCommaLocale is held in the optional; it
    // is destroyed when the optional goes out of scope at the end of that pass.
    for (const bool commaLocale : {false, true}) {
        std::optional<ScopedCommaLocale> comma;
        if (commaLocale) {
            comma.emplace();
        }
        for (const TextCase& c : kTexts) {
            SCOPED_TRACE(std::string(c.what) + (commaLocale ? " (comma locale)" : ""));
            // Texts are parsed one after another without clearing, so each check also shows that a
            // parse drops earlier keys: after "a:1;;b:0;a:0", the text "a" writes back only a:0,
            // with no b.
            parseLockStates(c.text);
            EXPECT_EQ(sortedRecords(formatLockStates()), c.written);
        }
    }
}

TEST_F(LockStatesTest, NewKeysStartLockedAndKeepTheirPlace)
{
    // A key not present yet is created locked (true); the reference is kept and written through
    // below.
    bool& first = lockState("first");
    EXPECT_TRUE(first);
    first = false;
    // A thousand more keys would move the entries of a container that relocates on growth; the
    // address check shows the first entry stays put and still holds the false written through the
    // old reference.
    for (int i = 0; i < 1000; ++i) {
        lockState("key " + std::to_string(i));
    }
    EXPECT_EQ(&first, &lockState("first"));
    EXPECT_FALSE(lockState("first"));
}

TEST_F(LockStatesTest, ListenersRunAfterEveryRebuildInOrder)
{
    std::vector<std::string> calls;
    int owner = 0;
    // Listener a formats the states when it is called, which shows listeners run after the new
    // states are in place: "k:1" after the first parse and empty after the second.
    addLockStateListener(&owner, [&] { calls.push_back("a " + formatLockStates()); });
    // A null owner is accepted; b can then only be told apart by its position in the calls.
    addLockStateListener(nullptr, [&] { calls.push_back("b"); });

    parseLockStates("k:1");
    parseLockStates("");
    EXPECT_EQ(calls, (std::vector<std::string>{"a k:1", "b", "a ", "b"}));

    calls.clear();
    // Removing by the owner pointer drops only a; b, added with a null owner, still runs.
    removeLockStateListener(&owner);
    parseLockStates("");
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(LockStatesTest, AListenerRemovedDuringTheWalkIsNotCalled)
{
    int first = 0;
    int second = 0;
    int third = 0;
    std::vector<const int*> called;
    // first runs first, removes second before second's turn and adds third. Neither is called in
    // this walk, so a removal takes effect at once but an addition does not join a walk already
    // under way.
    addLockStateListener(&first, [&] {
        called.push_back(&first);
        removeLockStateListener(&second);
        addLockStateListener(&third, [&] { called.push_back(&third); });
    });
    addLockStateListener(&second, [&] { called.push_back(&second); });

    notifyLockStateListeners();
    EXPECT_EQ(called, (std::vector<const int*>{&first}));
}

} // namespace
