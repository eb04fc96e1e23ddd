// The full load on the loading thread, and its end on the main thread: the loaded
// models made ready for play, then the start position replacing the loading screen.
#include "services/VqPAppDelegate.h"

#include "screens/VqPScreen.h"
#include "screens/VqPScreensController.h"
#include "services/VqAdController.h"
#include "services/VqLoadingMark.h"
#include "services/VqLog.h"
#include "services/VqPSettingsController.h"
#include "services/VqServices.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/components/VqModelComponentHealth.h"
#include "catalogue/media/VqModelAtlas.h"
#include "catalogue/media/VqModelFont.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "model/VqModelController.h"

#include "base/CCAutoreleasePool.h"
#include "director/CCDirector.h"
#include "labels/CCLabelBMFont.h"
#include "sprites/CCSpriteFrameCache.h"

#include <exception>

void VqPAppDelegate::startLoadingThread()
{
    // The window and the keys read these copies until loading ends: the models they come
    // from are about to be replaced by the loading thread.
    if (m_options.refreshSnapshots) {
        m_options.refreshSnapshots(*VqModelGeneralSettings::sharedInstance());
    }
    // The loading screen holds its own references to the start-up models.
    VqModelController::sharedInstance()->clear();
    m_stopRequested = false;
    m_loadingDone = false;
    m_loadingThread = std::thread(&VqPAppDelegate::loadingThreadMain, this);
}

void VqPAppDelegate::loadingThreadMain()
{
    VqModelController::sharedInstance()->claimModelGraph();
    try {
        while (!m_stopRequested.load() && !loadNextStep()) {
            if (m_options.loadStepDelay.count() > 0) {
                std::this_thread::sleep_for(m_options.loadStepDelay);
            }
        }
    } catch (const std::exception& error) {
        VqLog("[VqPAppDelegate] loading failed: %s", error.what());
        m_loadError = error.what();
        m_loadFailed = true;
    }
    // Objects made by a step that threw are in the pool too.
    CCPoolManager::sharedPoolManager()->finalize();
    m_loadingDone.exchange(true);
}

// One step, then this thread's own pool is drained: nothing it made may wait for the
// main thread's pool.
bool VqPAppDelegate::loadNextStep()
{
    VqModelController& controller = *VqModelController::sharedInstance();
    const bool done = controller.archiveMode() ? controller.loadNextArchiveFiles(m_options.storedPassword)
                                               : controller.loadNextFile();
    CCPoolManager::sharedPoolManager()->finalize();
    return done;
}

void VqPAppDelegate::stopLoadingThread()
{
    if (!m_loadingThread.joinable()) {
        return;
    }
    m_stopRequested = true;
    m_loadingThread.join();
    VqModelController::sharedInstance()->claimModelGraph();
}

void VqPAppDelegate::checkLoadingFinished()
{
    // A load stopped on request (the run is closing) is never finished.
    if (m_stopRequested.load() || !m_loadingDone.load() || !m_loadingDone.exchange(false)) {
        return;
    }
    stopLoadingThread();
    if (m_loadFailed) {
        endRunWithError("cannot load the game: " + m_loadError);
        return;
    }
    finishLoading();
}

void VqPAppDelegate::finishLoading()
{
    m_options.storedPassword.clear();
    VqModelController::sharedInstance()->closeArchive();
    VqLog("End loading XML");
    VqPSettingsController::sharedInstance()->load();
    VqServices::sharedInstance();
    VqAdController::sharedInstance()->initAdNetworks();
    if (m_options.refreshSnapshots) {
        m_options.refreshSnapshots(*VqModelGeneralSettings::sharedInstance());
    }
    prepareLoadedModels();
    vqSetLoadingFinished(true);
    VqLog("loading screens");

    VqPScreensController& screens = *VqPScreensController::sharedInstance();
    if (auto* screen = dynamic_cast<VqPScreen*>(screens.currentScreenScene())) {
        screen->playMusic();
    }
    if (!openStartPosition()) {
        VqLog("ERROR! Failed to find ScreenScene attached to Start scene");
        endRunWithError("the game has no start screen to open after loading");
    }
}

// Atlases, fonts, button intervals and lives, as play expects them.
void VqPAppDelegate::prepareLoadedModels()
{
    const VqModelController& controller = *VqModelController::sharedInstance();
    VqLog("Start Atlas loading");
    for (const auto& atlas : controller.getModels<VqModelAtlas>()) {
        VqLog("loading atlas");
        const std::string path = atlas->plistPath();
        VqLog("%s", path.c_str());
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(path);
    }
    for (const auto& font : controller.getModels<VqModelFont>()) {
        // Made once so that the font's pages and glyphs are cached before play.
        if (CCLabelBMFont* label = font->createLabel()) {
            label->release();
        }
    }
    for (const auto& button : controller.allModelsOfKind<VqModelObjectButton>()) {
        button->resetInterval();
    }
    for (const auto& health : controller.getModels<VqModelComponentHealth>()) {
        health->setRemainingLives(health->lives());
    }
}

bool VqPAppDelegate::openStartPosition()
{
    VqPScreensController& screens = *VqPScreensController::sharedInstance();
    if (!openHeldLevelSection() && !screens.openScreen("Load", true, 0) && !screens.openScene("Load", false)) {
        return false;
    }
    // A screen that builds no scene leaves nothing to replace the loading screen with.
    CCScene* scene = screens.currentScene();
    if (scene == nullptr) {
        return false;
    }
    CCDirector::sharedDirector()->replaceScene(scene);
    return true;
}

bool VqPAppDelegate::openHeldLevelSection()
{
    VqPScreensController& screens = *VqPScreensController::sharedInstance();
    if (screens.levelSectionId() == 0) {
        return false;
    }
    const auto section = VqModelController::sharedInstance()->getModelAs<VqModelLevelSection>(screens.levelSectionId());
    const auto screenScene = section ? parentScreenScene(*section) : nullptr;
    if (!screenScene) {
        return false;
    }
    screens.setCurrentScreen(screenScene->key());
    return true;
}
