#include "services/VqPInputController.h"

#include "services/VqLog.h"

#include "director/CCDirector.h"
#include "dispatch/CCKeypadDispatcher.h"

namespace {

// Holds one reference of its own to the controller it names.
VqPInputController* g_sharedController = nullptr;

CCKeypadDispatcher* keypadDispatcher()
{
    return CCDirector::sharedDirector()->getKeypadDispatcher();
}

} // namespace

VqPInputController::VqPInputController()
{
    takeKeypadRegistration();
}

VqPInputController::~VqPInputController()
{
    debugLog("VqPInputController - deallocated");
}

// Exactly one controller is registered, the shared one: otherwise each replaced
// controller would stay registered, and the back key would reach the screen once per
// game played.
void VqPInputController::takeKeypadRegistration()
{
    VqPInputController* replaced = g_sharedController;
    retain();
    g_sharedController = this;
    keypadDispatcher()->addDelegate(this);
    if (replaced != nullptr) {
        keypadDispatcher()->removeDelegate(replaced);
        replaced->release();
    }
}

VqPInputController* VqPInputController::sharedController()
{
    if (g_sharedController == nullptr) {
        // The shared slot keeps the reference the constructor took.
        (new VqPInputController())->release();
    }
    return g_sharedController;
}

VqPInputController* VqPInputController::existingController()
{
    return g_sharedController;
}

void VqPInputController::screenLeft(const VqPInputController* madeByTheScreen)
{
    if (madeByTheScreen != nullptr && g_sharedController == madeByTheScreen) {
        purgeSharedController();
    }
}

void VqPInputController::screenEntered()
{
    sharedController();
}

void VqPInputController::purgeSharedController()
{
    VqPInputController* purged = g_sharedController;
    if (purged == nullptr) {
        return;
    }
    g_sharedController = nullptr;
    keypadDispatcher()->removeDelegate(purged);
    purged->release();
}
