/*
 * Checks where the store lives on disk. ccStoreFolderName joins a sanitised application name to a
 * short suffix derived from the user id. ccDataHome picks the data directory from the environment,
 * and ScopedEnv sets or unsets one variable per case and restores it afterwards.
 */
#include "storage/CCStoreLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct FolderNameCase {
    std::string applicationName;
    std::string userId;
    std::string expected;
};

TEST(StoreFolderName, IsSafeNamePlusShortHashOfUserId)
{
    // Space, "!", "/" and both bytes of the two-byte é each become "_"; a leading dot becomes "_",
    // while later dots are kept. An empty name becomes "game", and a 300-character name is cut to
    // 64. The same user id always gives the same suffix, and an empty id still gets one.
    const FolderNameCase cases[] = {
        {"My Game!", "abc", "My_Game_-ba7816bf"},
        {"Runner", "", "Runner-e3b0c442"},
        {"", "abc", "game-ba7816bf"},
        {".hidden", "abc", "_hidden-ba7816bf"},
        {"../../etc", "abc", "_._.._etc-ba7816bf"},
        {"Caf\xc3\xa9", "abc", "Caf__-ba7816bf"},
        {std::string(300, 'x'), "abc", std::string(64, 'x') + "-ba7816bf"},
    };
    for (const FolderNameCase& c : cases) {
        EXPECT_EQ(ccStoreFolderName(c.applicationName, c.userId), c.expected) << c.applicationName;
    }
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // The old value is saved before the change; a null value means the variable is unset for this
    // scope.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    // An empty optional means the variable was unset, so the destructor unsets it; a variable that
    // was set but empty is restored as empty.
    std::optional<std::string> m_old;
};

TEST(DataHome, FollowsXdgDataHomeOnlyWhenAbsolute)
{
    // HOME is fixed so the fallback path is known exactly.
    ScopedEnv home("HOME", "/home/player");
    struct Case {
        const char* xdgDataHome;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME is used; unset, empty and relative values all fall back to
    // HOME plus .local/share.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg"},
        {nullptr, "/home/player/.local/share"},
        {"", "/home/player/.local/share"},
        {"relative/dir", "/home/player/.local/share"},
    };
    for (const Case& c : cases) {
        // A fresh ScopedEnv per iteration restores the variable before the next case sets it.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(ccDataHome(), c.expected) << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
}

} // namespace
