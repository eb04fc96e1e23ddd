#include "services/VqServices.h"

// Contract stubs: the services front end is being built.

VqServices* VqServices::sharedInstance()
{
    static VqServices services;
    return &services;
}

void VqServices::purgeSharedInstance() {}

void VqServices::screenOnEnter(const std::string&) {}

void VqServices::screenOnExit(const std::string&) {}

void VqServices::sceneOnEnter(const std::string&) {}

void VqServices::sceneOnExit(const std::string&) {}

void VqServices::setCallback(const std::string&, CCObject* target, Answer answer)
{
    if (target != nullptr && answer != nullptr) {
        (target->*answer)(true);
    }
}

void VqServices::setFullscreen(bool) {}

void exitGame() {}
