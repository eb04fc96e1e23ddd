/*
 * The game field of a world screen. init builds it from the model of the controller's current
 * world name. It then makes the physics world with its contact listener and debug draw, the camera
 * world layer, the full-window flash sprite, the input controller, the background layers on the
 * world layer and the first overlay menu. createScene wraps the field at tag 0 of a new scene, the
 * slot the screens controller reads. The destructor releases the held layers, the input controller
 * and the queued objects, then detaches body owners before deleting the Box2D world.
 */
#include "screens/VqPScreenScene.h"

#include "catalogue/gameobjects/VqModelObjectBackground.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "screens/VqPObjectBackgroundLayer.h"
#include "model/VqAttributePoint.h"
#include "objects/base/VqPObject.h"
#include "objects/base/VqPhysicsUserData.h"
#include "objects/widgets/VqColorSprite.h"
#include "objects/widgets/VqPObjectAccelerometer.h"
#include "screens/GLESDebugDraw.h"
#include "screens/VqPContactListener.h"
#include "screens/VqPGameFieldCamera.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqPScreenUi.h"
#include "screens/VqPScreensController.h"
#include "services/VqLog.h"
#include "services/VqScoreStore.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "nodes/CCScene.h"
#include "sprites/CCSprite.h"

#include <box2d/b2_draw.h>
#include <box2d/b2_world.h>

namespace {

// The flash sprite covers the window with a margin, so a shaken field shows no edge.
constexpr float kFlashCover = 1.2f;
// A background layer's scale never reaches 0 or below.
constexpr float kLeastBackgroundScale = 0.1f;

// The set of opened overlay names starts small: a field shows a handful of menus.
constexpr std::size_t kOverlayNameBuckets = 8;

} // namespace

VqPScreenScene::VqPScreenScene()
{
    // With load factor 1 and eight buckets, eight names fit before the first rehash.
    m_openedOverlayNames.max_load_factor(1.0f);
    m_openedOverlayNames.rehash(kOverlayNameBuckets);
}

VqPScreenScene::~VqPScreenScene()
{
    VqLog("VqPScreenScene - deallocated");
    // The physics world goes last. releasePhysicsWorld detaches each body's owner before deleting
    // it.
    releaseHeld(m_backgroundLayers);
    releaseInputController();
    releaseQueues();
    m_mirrors.clear();
    m_levelSections.clear();
    m_generalSettings.reset();
    releasePhysicsWorld();
}

void VqPScreenScene::releaseInputController()
{
    if (m_inputController == nullptr) {
        return;
    }
    // The input controller is told the screen is gone before this field drops its reference.
    VqPInputController::screenLeft(m_inputController);
    m_inputController->release();
    m_inputController = nullptr;
}

void VqPScreenScene::releaseQueues()
{
    for (ObjectCreationEntry& entry : m_creationQueue) {
        // Each queued entry holds references: a creation's object, and both a teleport's object
        // and its target.
        releaseHeld(entry.created);
    }
    m_creationQueue.clear();
    for (TeleportRequest& request : m_teleportQueue) {
        releaseHeld(request.object);
        releaseHeld(request.target);
    }
    m_teleportQueue.clear();
}

// Objects outlive this destructor (the children go with the node base, autoreleased
// ones later), so each owner first forgets its body: deleting the world frees them all.
void VqPScreenScene::releasePhysicsWorld()
{
    if (m_physicsWorld != nullptr) {
        for (b2Body* body = m_physicsWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
            // An owner whose body() is some other body keeps it. Only the owner of this body
            // forgets it.
            if (VqPObject* owner = physicsOwner(body); owner != nullptr && owner->body() == body) {
                owner->forgetBody();
            }
        }
        // Deleting the world frees every body and joint still in it.
        delete m_physicsWorld;
        m_physicsWorld = nullptr;
    }
    // The listener and the debug draw are deleted only after the world that points to them.
    delete m_contactListener;
    m_contactListener = nullptr;
    delete m_debugDraw;
    m_debugDraw = nullptr;
}

CCScene* VqPScreenScene::createScene()
{
    VqPScreenScene* field = create();
    if (field == nullptr) {
        return nullptr;
    }
    CCScene* scene = CCScene::create();
    // Tag 0 is what the screens controller uses to find the field again.
    scene->addChild(field, 0, 0);
    return scene;
}

VqPScreenScene* VqPScreenScene::create()
{
    return ccCreateAutoreleased<VqPScreenScene>();
}

ScoreRecord& VqPScreenScene::scoreRecord(const std::string& name)
{
    // Names index one shared table, and the empty name is the global record used by settleScores.
    return scoreTable()[name];
}

bool VqPScreenScene::init()
{
    VqPScreensController* screens = VqPScreensController::sharedInstance();
    // The model is built from the controller's current world before the base init, and sceneModel
    // later reads it.
    buildFromModel(screens->currentScreenName(), false);
    if (!VqPScreen::init()) {
        return false;
    }
    m_backgroundLayers = new CCArray();
    m_generalSettings = VqModelGeneralSettings::sharedInstance();
    m_gameplaySettings = &VqPGameplaySettings::shared();
    // This must come before createPhysicsWorld, which takes its gravity from these settings.
    m_gameplaySettings->initWithScreen(sceneModel());
    createPhysicsWorld();
    createWorldLayer();
    createFlashLayer();
    setKeypadEnabled(true);
    m_inputController = new VqPInputController();
    m_deathTimer = VqModelGeneralSettings::selectedCharacterGameOverDelay();
    // The per-frame update starts here, after the physics world and the layers exist.
    scheduleUpdate();
    setTouchEnabled(true);
    setTouchMode(kCCTouchesAllAtOnce);
    bindButton("kPauseButton", this, menu_selector(VqPScreenScene::openPauseScreen));
    bindButton("kRestartButton", this, menu_selector(VqPScreenScene::onRestartButton));
    // Level sections are copied only when the model is a screen scene.
    if (auto scene = sceneModel()) {
        m_levelSections = scene->levelSections();
    }
    // This runs after createWorldLayer, because the layers are added to m_worldLayer.
    createBackgroundLayers();
    // The overlay is the history entry at the controller's cursor. An empty entry leaves the field
    // without one.
    showFirstOverlay(screens->currentUiScreenName());
    return true;
}

void VqPScreenScene::createPhysicsWorld()
{
    // Checked on its way into the settings: Box2D never sees a gravity that is no number.
    const CCPoint gravity = m_gameplaySettings->gravity();
    m_physicsWorld = new b2World(b2Vec2(gravity.x, gravity.y));
    m_contactListener = new VqPContactListener();
    m_physicsWorld->SetContactListener(m_contactListener);
    m_debugDraw = new GLESDebugDraw();
    // Debug drawing shows shapes and joints only.
    m_debugDraw->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
    m_physicsWorld->SetDebugDraw(m_debugDraw);
}

void VqPScreenScene::createWorldLayer()
{
    m_worldLayer = VqPGameFieldCamera::create();
    m_worldLayer->setScreenModel(sceneModel());
    addChild(m_worldLayer);
}

void VqPScreenScene::createFlashLayer()
{
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    // Example: a 480×320 window gets a 576×384 sprite, centred, so a shake moving the field shows
    // no edge.
    m_flashLayer = createColorSprite(CCSize(window.width * kFlashCover, window.height * kFlashCover),
                                     ccColor4B{255, 255, 255, 255});
    m_flashLayer->setPosition(CCPoint(window.width * 0.5f, window.height * 0.5f));
    // The sprite is fully transparent until a flash raises its opacity.
    m_flashLayer->setOpacity(0);
    addChild(m_flashLayer);
}

// Without an overlay the field takes the input itself, and no tilt control is active.
void VqPScreenScene::showFirstOverlay(const std::string& name)
{
    if (name.empty()) {
        if (VqPObjectAccelerometer* accelerometer = VqPObjectAccelerometer::sharedInstance()) {
            accelerometer->setModel(nullptr);
        }
        VqPInputController::sharedController()->setInputEnabled(true);
        return;
    }
    VqPScreenUi* overlay = VqPScreenUi::create();
    if (overlay == nullptr) {
        VqLog("VqPScreenScene: the overlay screen '%s' could not be built", name.c_str());
        return;
    }
    // Given a high z order so the overlay is drawn above the world layer and the flash.
    overlay->setZOrder(kOverlayZOrder);
    addOverlayScreen(overlay);
    m_overlayUi = overlay;
    // The name is recorded only once the overlay was built and added.
    m_openedOverlayNames.insert(name);
}

CCNode* VqPScreenScene::worldLayer() const
{
    return m_worldLayer;
}

VqPScreen* VqPScreenScene::overlayUi() const
{
    return m_overlayUi;
}

std::shared_ptr<VqModelScreenScene> VqPScreenScene::sceneModel() const
{
    return modelCast<VqModelScreenScene>(model());
}

void VqPScreenScene::createBackgroundLayers()
{
    const auto scene = sceneModel();
    if (scene == nullptr) {
        return;
    }
    for (const auto& background : scene->childrenOfType<VqModelObjectBackground>()) {
        if (background->isHidden()) {
            continue;
        }
        // Clamped before the layer is created from the model.
        clampBackgroundScale(*background);
        VqPObjectBackgroundLayer* layer = VqPObjectBackgroundLayer::create(background);
        // The background's zDepth orders it among the world layer's children.
        m_worldLayer->addChild(layer, background->zDepth());
        // Kept in m_backgroundLayers, which the destructor releases.
        m_backgroundLayers->addObject(layer);
    }
}

void VqPScreenScene::clampBackgroundScale(VqModelObjectBackground& background)
{
    const auto* scale = background.attributeOfClass<VqAttributePoint>("Scale");
    if (scale == nullptr) {
        return;
    }
    CCPoint clamped = scale->value();
    // A comparison with NaN is false, so NaN is replaced as well. Example: (-2, 3) becomes (0.1,
    // 3).
    clamped.x = clamped.x > 0.0f ? clamped.x : kLeastBackgroundScale;
    clamped.y = clamped.y > 0.0f ? clamped.y : kLeastBackgroundScale;
    background.setScale(clamped);
}
