/*
 * Keeps the one screens controller and the engine scene of the player's current place.
 * sharedInstance makes the controller lazily and points the catalogue's level-section hooks back
 * at it. currentScene builds a menu scene when no world is current and a game-field scene
 * otherwise, retains it, and holds it until dropScene autoreleases it. Lookups of the visible
 * screen go through shownScene, which falls back to the director's running scene while no scene is
 * held. m_historyCursor indexes m_history, and an index equal to its size means no menu.
 */
#include "screens/VqPScreensController.h"

#include "screens/VqPGameplaySettings.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreenUi.h"
#include "services/VqLog.h"
#include "services/VqScoreStore.h"
#include "services/VqSound.h"

#include "catalogue/VqCatalogueServices.h"

#include "director/CCDirector.h"
#include "nodes/CCScene.h"

#include <utility>

namespace {

// The loading screen's history entry.
constexpr const char kStartScreenName[] = "VqPScreenStart";

// Never destroyed at exit, when the engine its scene needs may be gone already: the run
// purges it before it ends.
VqPScreensController*& sharedController()
{
    // Returned by reference, so sharedInstance and purgeSharedInstance read and reset the same
    // slot.
    static VqPScreensController* controller = nullptr;
    return controller;
}

// The hooks reach the controller through sharedInstance, so none outlives it.
void installCatalogueHooks()
{
    VqCatalogueServices& services = catalogueServices();
    // The lambdas capture nothing. A hook called after purgeSharedInstance makes a fresh
    // controller through sharedInstance, which installs the hooks again.
    services.levelSectionId = [] { return VqPScreensController::sharedInstance()->levelSectionId(); };
    services.nextLevelSectionId = [](unsigned id) {
        return VqPScreensController::sharedInstance()->nextLevelSectionId(id);
    };
}

} // namespace

VqPScreensController* VqPScreensController::sharedInstance()
{
    VqPScreensController*& controller = sharedController();
    if (controller == nullptr) {
        controller = new VqPScreensController();
        installCatalogueHooks();
    }
    return controller;
}

void VqPScreensController::purgeSharedInstance()
{
    // The slot is nulled in the same expression, so the next sharedInstance builds anew. When no
    // controller exists this deletes nullptr and does nothing.
    delete std::exchange(sharedController(), nullptr);
}

VqPScreensController::~VqPScreensController()
{
    dropScene();
}

CCScene* VqPScreensController::currentScene()
{
    if (m_currentScene != nullptr) {
        return m_currentScene;
    }
    // Example: after clearHistory with no world, the cursor 0 equals the size 0, so there is
    // nothing to build.
    if (m_currentScreenName.empty() && cursorAtEnd()) {
        return nullptr;
    }
    // An empty world name means menus, so the menu scene reads the history entry at the cursor.
    // Otherwise the field's init reads the current world name itself.
    m_currentScene = m_currentScreenName.empty() ? buildMenuScene() : buildWorldScene();
    // A new screen starts without power-up overrides to restore and with every switch on.
    VqPGameplaySettings::shared().resetOverrideCount();
    clearSwitchStates();
    if (m_currentScene == nullptr) {
        VqLog("[VqPScreensController] no scene could be built for world '%s', menu '%s'", m_currentScreenName.c_str(),
              currentUiScreenName().c_str());
        return nullptr;
    }
    // This reference is held until dropScene autoreleases it.
    m_currentScene->retain();
    showFirstFrame();
    return m_currentScene;
}

CCScene* VqPScreensController::buildWorldScene() const
{
    CCScene* scene = VqPScreenScene::createScene();
    if (scene == nullptr) {
        return nullptr;
    }
    // Tag 0 is where createScene puts the field. The cast leaves any other child untouched.
    if (auto* field = dynamic_cast<VqPScreenScene*>(scene->getChildByTag(0))) {
        field->resetScoreComponents();
    }
    // Both the current world's record and the global record (name "") go back to their snapshots,
    // so a rebuilt field starts from committed scores.
    VqPScreenScene::scoreRecordRollback(currentScoreRecord());
    VqPScreenScene::scoreRecordRollback(VqPScreenScene::scoreRecord(""));
    return scene;
}

CCScene* VqPScreensController::buildMenuScene() const
{
    VqPScreenUi* screen = VqPScreenUi::create();
    if (screen == nullptr) {
        return nullptr;
    }
    CCScene* scene = CCScene::create();
    // Tag 0 is the slot that showFirstFrame, currentScreen and currentScreenScene read.
    scene->addChild(screen, 0, 0);
    screen->setLoadingScreen(currentUiScreenName() == kStartScreenName);
    return scene;
}

void VqPScreensController::showFirstFrame() const
{
    CCNode* screen = m_currentScene->getChildByTag(0);
    // Over a world, the overlay menu is what the player sees, so it gets the zero-time update
    // instead of the field.
    if (auto* field = dynamic_cast<VqPScreenScene*>(screen); field != nullptr && field->overlayUi() != nullptr) {
        screen = field->overlayUi();
    }
    if (screen != nullptr) {
        screen->update(0.0f);
    }
}

void VqPScreensController::leaveScene()
{
    VqSound::stopAll(nullptr, false);
    dropScene();
}

// Autoreleased rather than released: a screen of the dropped scene may be running the
// callback that dropped it.
void VqPScreensController::dropScene()
{
    if (m_currentScene != nullptr) {
        m_currentScene->autorelease();
        m_currentScene = nullptr;
    }
}

// Between dropping a scene and running its successor the old one still runs; its
// screens stay the ones the player sees.
CCScene* VqPScreensController::shownScene() const
{
    if (m_currentScene != nullptr) {
        return m_currentScene;
    }
    const CCDirector* director = CCDirector::existingDirector();
    // No director means no running scene to fall back on.
    return director != nullptr ? director->getRunningScene() : nullptr;
}

VqPScreen* VqPScreensController::currentScreen() const
{
    const CCScene* scene = shownScene();
    if (scene == nullptr || m_currentScreenName.empty()) {
        return nullptr;
    }
    return dynamic_cast<VqPScreen*>(scene->getChildByTag(0));
}

CCNode* VqPScreensController::currentScreenScene() const
{
    const CCScene* scene = shownScene();
    if (scene == nullptr) {
        return nullptr;
    }
    CCNode* screen = scene->getChildByTag(0);
    // In a world the visible screen is the field's overlay. A field without one gives null rather
    // than the field itself.
    if (!m_currentScreenName.empty() && screen != nullptr) {
        auto* field = dynamic_cast<VqPScreenScene*>(screen);
        return field != nullptr ? field->overlayUi() : nullptr;
    }
    // With the cursor at the end there is no menu, so a leftover tag-0 child is not reported.
    return cursorAtEnd() ? nullptr : screen;
}

std::string VqPScreensController::currentUiScreenName() const
{
    return cursorAtEnd() ? std::string() : m_history[m_historyCursor];
}

void VqPScreensController::clearHistory()
{
    m_history.clear();
    m_historyCursor = 0;
}

void VqPScreensController::eraseAfterCursor()
{
    if (!cursorAtEnd()) {
        // Example: history [A, B, C] with cursor 0 becomes [A]. At the end, nothing is cut.
        m_history.resize(m_historyCursor + 1);
    }
}

void VqPScreensController::pushMenu(const std::string& key)
{
    m_history.push_back(key);
    // Example: [A] then pushMenu("D") gives [A, D] with cursor 1.
    m_historyCursor = m_history.size() - 1;
}
