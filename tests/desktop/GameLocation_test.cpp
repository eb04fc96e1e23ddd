/*
 * Tests findGame's search over candidate roots and how defaultGameRoots chooses its roots. A root
 * qualifies when it has a data folder, and an earlier root wins over a later one. A non-empty
 * data.pkg in that folder turns on archive mode; an empty one does not.
 */
#include "desktop/GameLocation.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(GameLocationTest, PrefersThePackageThenTheDataFolderThenTheNextRoot)
{
    TempDir beside;
    TempDir current;
    const std::vector<std::string> roots{beside.path().string(), current.path().string()};

    EXPECT_FALSE(findGame(roots)) << "no game anywhere";

    // Only the second root has a game, and its non-empty package sets archive mode.
    current.write("data/data.pkg", "PK");
    auto game = findGame(roots);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->root, current.path().string());
    EXPECT_TRUE(game->archiveMode);

    // The first root now wins by order, but its empty package leaves archive mode off.
    beside.write("data/data.pkg", "");
    game = findGame(roots);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->root, beside.path().string()) << "an empty package still marks the data folder";
    EXPECT_FALSE(game->archiveMode) << "an empty package is not read";

    beside.write("data/data.pkg", "PK\3\4");
    game = findGame(roots);
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->archiveMode);
}

TEST(GameLocationTest, ADataPathThatIsAFileIsNoGame)
{
    TempDir root;
    // data exists but is a file, so the root does not qualify.
    root.write("data", "not a folder");
    EXPECT_FALSE(findGame({root.path().string()}));
}

TEST(GameLocationTest, DefaultRootsAreTheExecutableFolderThenTheCurrentDirectory)
{
    // Exactly two roots are expected: the first must exist on disk, and the second is the current
    // directory.
    const auto roots = defaultGameRoots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(roots[0])));
    EXPECT_EQ(roots[1], std::filesystem::current_path().string());
}

} // namespace
