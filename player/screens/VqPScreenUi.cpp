#include "screens/VqPScreenUi.h"

// Contract stubs: menu screens are being built.

VqPScreenUi* VqPScreenUi::create()
{
    return nullptr;
}

void VqPScreenUi::setLoadingScreen(bool) {}
