#include "CleanRun.h"

#include "catalogue/VqCallbackHolder.h"
#include "catalogue/VqCatalogueServices.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "desktop/VqWindow.h"
#include "model/VqMessagePack.h"
#include "model/VqModelController.h"
#include "objects/powerups/VqPObjectAssetPowerup.h"
#include "objects/widgets/VqPObjectAccelerometer.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqPScreensController.h"
#include "screens/VqSwitchStates.h"
#include "services/VqAdController.h"
#include "services/VqAdPlatform.h"
#include "services/VqClock.h"
#include "services/VqLoadingMark.h"
#include "services/VqLockStates.h"
#include "services/VqPInputController.h"
#include "services/VqPSettingsController.h"
#include "services/VqSound.h"
#include "services/VqRandom.h"
#include "services/VqScoreStore.h"
#include "services/VqServices.h"

#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "base/CCAutoreleasePool.h"
#include "base/MatrixStack.h"
#include "director/CCDirector.h"
#include "platform/CCFileUtils.h"
#include "storage/CCStoreLocation.h"
#include "storage/CCUserDefault.h"

#include <cerrno>

namespace {

// The hooks and the purchase callback go first: a test's hooks may capture its locals,
// which are gone by TearDown, and the steps below destroy models whose code may call
// a hook.
void resetCatalogueHooks()
{
    struct NoTarget {};
    catalogueServices() = VqCatalogueServices();
    // A null target clears the holder.
    VqCallbackHolder::shared().set<NoTarget>(nullptr, nullptr);
}

// Sounds a test left alive (music still playing, say) would otherwise stay current for
// the next test. Their finish hooks may capture the test's locals: cleared first.
void deleteLeftoverSounds()
{
    for (VqSound* sound : VqSound::sounds()) {
        sound->finishHook = nullptr;
    }
    VqSound::stopAll(nullptr, true);
}

// The run-time services next: lock-state listeners may capture a test's locals too.
// The settings controller keeps the scheduler that runs its tick: purged first, so no
// tick outlives the test.
void resetPlayerServices()
{
    deleteLeftoverSounds();
    // Before the director goes: the controller leaves the director's keypad dispatcher.
    VqPInputController::purgeSharedController();
    VqPInputController::registeredButtons().clear();
    VqPSettingsController::purgeSharedInstance();
    clearLockStateListeners();
    lockStateTable().clear();
    scoreTable().clear();
    checkpointTable().clear();
    switchStates().clear();
    VqPScreensController::purgeSharedInstance();
    VqPObjectAccelerometer::destroySharedInstance();
    VqServices::purgeSharedInstance();
    resetWindowState();
    VqAdController::purgeSharedInstance();
    VqAdPlatform::purgeSharedInstance();
    VqPGameplaySettings::purgeShared();
    VqPObjectAssetPowerup::forgetMeasuredSize();
    vqSetLoadingFinished(false);
    vqSetNow(std::nullopt);
    vqSetMonotonicTicks(nullptr);
}

// The models go before the pool drains: dying models may hand engine objects to it.
void resetModels()
{
    VqModelController& controller = *VqModelController::sharedInstance();
    controller.closeArchive();
    controller.clear();
    controller.setArchiveMode(false);
    // clear() resets the settings through the hook the catalogue registers; a test may
    // have replaced that hook.
    VqModelGeneralSettings::reset();
    VqMessagePack::clearKeys();
}

// The director goes before the caches and the pool: its running scene exits while
// the dispatchers it unregisters from still exist, and what the exit lets go of is
// drained below.
void resetEngine()
{
    AudioEngine::end();
    SimpleAudioEngine::end();
    CCDirector::sharedDirector()->purgeDirector();
    CCDirector::purgeCachedData();
    CCPoolManager::sharedPoolManager()->drainCompletely();
    resetMatrixStacks();
    CCFileUtils::purgeFileUtils();
}

// The store is dropped unwritten and its folder chosen before anything reads it again,
// where a fresh run with the current data home would keep it.
void resetStore()
{
    CCUserDefault::purgeSharedUserDefault();
    CCUserDefault::setStoreDirectory(ccDataHome() / program_invocation_short_name);
}

} // namespace

// The order matters; each group above says why. A new singleton adds its reset to the
// group of its layer, or to a group of its own placed by what it depends on.
void resetProcessState()
{
    resetCatalogueHooks();
    resetPlayerServices();
    resetModels();
    resetEngine();
    resetStore();
    // The sequence a fresh run starts with.
    vqSeedRandom(1);
}

void CleanRunTest::SetUp()
{
    resetProcessState();
}

void CleanRunTest::TearDown()
{
    resetProcessState();
}

void CleanRunInFolderTest::SetUp()
{
    CleanRunTest::SetUp();
    CCFileUtils::sharedFileUtils()->setSearchRoot(dir.path().string());
}
