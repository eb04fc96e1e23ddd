// VqPlayer's entry point: finds the game and plays it.
#include "desktop/GameLocation.h"
#include "desktop/StartupRoad.h"

#include <cstdio>

// Searches the default roots for the game; if none has it, prints every searched root to stderr
// and exits with 1, otherwise flushes stdout and returns the start-up road's status.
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
    const int status = runStartupRoad(*game);
    std::fflush(stdout);
    return status;
}
