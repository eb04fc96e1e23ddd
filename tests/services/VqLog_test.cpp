/*
 * Tests VqLog and debugLog, which format like printf, write one line to stderr ending in a
 * newline, and cut the text at kVqLogMaxCharacters.
 */
#include "services/VqLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text goes in as the argument of "%s", so its own percent signs are never treated as formats;
// the return is everything that reached stderr.
std::string logged(const std::string& text)
{
    ::testing::internal::CaptureStderr();
    VqLog("%s", text.c_str());
    return ::testing::internal::GetCapturedStderr();
}

TEST(VqLogTest, KeepsUpTo254CharactersAndCutsTheRest)
{
    // Exactly kVqLogMaxCharacters characters come out whole; one more, or 5000, are cut to that
    // length, and the newline is still added after the cut.
    const std::string fits(kVqLogMaxCharacters, 'a');
    EXPECT_EQ(logged(fits), fits + "\n");
    EXPECT_EQ(logged(fits + "b"), fits + "\n");
    EXPECT_EQ(logged(std::string(5000, 'c')), std::string(kVqLogMaxCharacters, 'c') + "\n");
}

TEST(VqLogTest, EmptyTextWritesOnlyTheLineBreak)
{
    EXPECT_EQ(logged(""), "\n");
}

TEST(VqLogTest, TextPassedAsDataIsNeverReadAsAFormat)
{
    EXPECT_EQ(logged("/data/%s%n%d.png"), "/data/%s%n%d.png\n");
}

TEST(VqLogTest, FormatsLikePrintfWithTheClassTag)
{
    ::testing::internal::CaptureStderr();
    // printf's %f prints six decimals, so 0.5 is written as 0.500000.
    VqLog("[VqPAppDelegate] loading time: %f", 0.5);
    debugLog("[OIS] %d %s", 3, "keys");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[VqPAppDelegate] loading time: 0.500000\n[OIS] 3 keys\n");
}

} // namespace
