// VqPlayer's entry point: finds the game and hands it to the player.
#include "desktop/GameLocation.h"

#include "platform/CCFileUtils.h"

#include <cstdio>

int main()
{
    const auto roots = defaultGameRoots();
    const auto game = findGame(roots);
    if (!game) {
        std::fprintf(stderr, "VqPlayer: no game found: looked for data/data.pkg or a data folder in");
        for (const auto& root : roots) {
            std::fprintf(stderr, " %s", root.c_str());
        }
        std::fprintf(stderr, "\n");
        return 1;
    }
    CCFileUtils::sharedFileUtils()->setSearchRoot(game->root);
    std::fprintf(stderr, "VqPlayer: found a game in %s (%s), but this build cannot play it yet\n",
                 game->root.c_str(), game->archiveMode ? "package" : "data folder");
    return 1;
}
