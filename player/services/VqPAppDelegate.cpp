#include "services/VqPAppDelegate.h"

// No application is made yet, so no loading thread runs and there is nothing to finish.

VqPAppDelegate* VqPAppDelegate::sharedDelegate()
{
    return nullptr;
}

void VqPAppDelegate::checkLoadingFinished() {}
