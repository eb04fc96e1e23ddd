// vq-inspect GAME_DIR: loads the game in GAME_DIR as the player does and prints its
// model as one JSON document on standard output. Exit status 0 when the load completes;
// 1 when it fails (the error text on standard error, the JSON of what was loaded before
// the failure still on standard output); 2 for a wrong command line.
#include "GameLoad.h"
#include "JsonReport.h"

#include "model/VqModelController.h"

#include "base/CCAutoreleasePool.h"

#include <cstdio>
#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vq-inspect GAME_DIR\n");
        return 2;
    }
    try {
        const GameLoad load = loadGame(argv[1]);
        writeLoadReport(std::cout, *VqModelController::sharedInstance(), load.packageMode);
        std::cout.flush();
        CCPoolManager::sharedPoolManager()->finalize();
        if (!load.failure.empty()) {
            std::fprintf(stderr, "vq-inspect: %s\n", load.failure.c_str());
            return 1;
        }
        return std::cout ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vq-inspect: %s\n", error.what());
        return 1;
    }
}
