#include "services/VqPAppDelegate.h"

// Contract stubs: the application is being built.

VqPAppDelegate* VqPAppDelegate::sharedDelegate()
{
    return nullptr;
}

void VqPAppDelegate::checkLoadingFinished() {}
