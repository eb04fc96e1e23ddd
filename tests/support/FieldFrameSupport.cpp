/*
 * Builds game fields from in-memory world models on the headless director at a fixed frame time.
 * `FieldFrameTest` makes a world keyed "World", hangs it under a scene node, registers the node
 * with the model controller and makes it the current screen. A test then adds sections or an end
 * link, calls `startField`, adds characters and runs frames. `TearDown` drops the fixture's
 * pointers before the clean-run reset. `ScriptedObject` keeps a process-wide live count in a
 * function-local static.
 */
#include "FieldFrameSupport.h"

#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/fieldobjects/VqModelObjectGroup.h"
#include "catalogue/nodes/VqNodeScene.h"
#include "catalogue/nodes/VqNodeUI.h"
#include "model/VqAttribute.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqPScreen.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "nodes/CCScene.h"

#include "ScreenTestSupport.h"

namespace field_frame_test {

using screen_test::setAttribute;

VqPScreenScene* buildWorldField(const std::string& key)
{
    auto world = makeModel<VqModelScreenScene>();
    registerKeyedScreen(world, key);
    auto node = makeModel<VqNodeScene>();
    node->addChild(world, true);
    VqModelController::sharedInstance()->addModel(node);
    VqPScreensController* screens = VqPScreensController::sharedInstance();
    // The caller's current screen is saved so it can be restored once the field is built.
    const std::string before = screens->currentScreenName();
    screens->setCurrentScreen(key);
    // `create` builds the field of whichever screen is current, which is why the new world is made
    // current just before.
    VqPScreenScene* field = VqPScreenScene::create();
    screens->setCurrentScreen(before);
    return field;
}

ScriptedObject::ScriptedObject(std::function<void(ScriptedObject&)> onUpdate)
    : VqPObject(makeModel<VqModelObjectGroup>()), m_onUpdate(std::move(onUpdate))
{
    // `resetProcessState` never resets this counter, so a test compares it with the value it read
    // earlier rather than with zero.
    ++liveCount();
}

ScriptedObject::~ScriptedObject()
{
    --liveCount();
}

ScriptedObject* ScriptedObject::create(std::function<void(ScriptedObject&)> onUpdate)
{
    auto* object = new ScriptedObject(std::move(onUpdate));
    // `init` comes before `autorelease`, so the pool holds the only reference until a parent
    // retains the object.
    object->init();
    object->autorelease();
    return object;
}

void ScriptedObject::update(float dt)
{
    VqPObject::update(dt);
    // An empty function is skipped; the base update still runs.
    if (m_onUpdate) {
        m_onUpdate(*this);
    }
}

int& ScriptedObject::liveCount()
{
    static int count = 0;
    return count;
}

void FieldFrameTest::SetUp()
{
    CleanRunTest::SetUp();
    // Set first, so every frame the test runs advances by 1/60 s.
    setFrameTime(1.0f / 60.0f);
    world = makeModel<VqModelScreenScene>();
    registerKeyedScreen(world, "World");
    worldNode = makeModel<VqNodeScene>();
    worldNode->addChild(world, true);
    VqModelController::sharedInstance()->addModel(worldNode);
    // The world must be current for `startField` to build its field.
    VqPScreensController::sharedInstance()->setCurrentScreen("World");
}

void FieldFrameTest::TearDown()
{
    // The director holds the field, so the pointer is only cleared here, not released. The model
    // references go before the reset so none survives it.
    field = nullptr;
    world.reset();
    worldNode.reset();
    CleanRunTest::TearDown();
}

std::shared_ptr<VqModelLevelSection> FieldFrameTest::addSection(const std::string& name, float width, int objects,
                                                                float start, float end, float cooldown)
{
    auto section = makeModel<VqModelLevelSection>();
    setAttribute<VqAttributeString>(*section, "Name", name);
    setAttribute<VqAttributeFloat>(*section, "Width", width);
    setAttribute<VqAttributeFloat>(*section, "Start Distance", start);
    setAttribute<VqAttributeFloat>(*section, "End Distance", end);
    setAttribute<VqAttributeFloat>(*section, "Play Cooldown", cooldown);
    // Each placed object is an empty group model, added in list order after the section's
    // attributes.
    for (int i = 0; i < objects; ++i) {
        section->addChild(makeModel<VqModelObjectGroup>(), true);
    }
    world->addChild(section, true);
    return section;
}

void FieldFrameTest::addEndLink(const std::string& menuKey, const std::string& endWorldKey)
{
    auto menuScreen = makeModel<VqModelScreen>();
    registerKeyedScreen(menuScreen, menuKey);
    auto menu = makeModel<VqNodeUI>();
    menu->addChild(menuScreen, true);
    VqModelController::sharedInstance()->addModel(menu);
    auto endScreen = makeModel<VqModelScreenScene>();
    registerKeyedScreen(endScreen, endWorldKey);
    auto endNode = makeModel<VqNodeScene>();
    endNode->addChild(endScreen, true);
    VqModelController::sharedInstance()->addModel(endNode);

    // The world node's "UI" loads the menu. The menu's new "End" attribute, a follower, loads the
    // end world's node.
    worldNode->attribute("UI")->connect(menu->attribute("Load"), true);
    auto* end = new VqAttribute(VqKeyName("End"), menu.get());
    end->setConnectionMode(VqBaseAttribute::kFollower, true);
    end->connect(endNode->attribute("Load"), true);
    // The world is made current again, so `startField` builds the world's field and not the end
    // world's.
    VqPScreensController::sharedInstance()->setCurrentScreen(world->key());
}

VqPScreenScene* FieldFrameTest::startField()
{
    CCScene* scene = VqPScreenScene::createScene();
    // A null scene fails the test and leaves `field` unchanged.
    if (scene == nullptr) {
        ADD_FAILURE() << "the field was not built";
        return nullptr;
    }
    CCDirector::sharedDirector()->runWithScene(scene);
    // The field is the scene's child tagged 0; a child of another type gives null here.
    field = dynamic_cast<VqPScreenScene*>(scene->getChildByTag(0));
    runFrames(1); // the scene comes in and the field enters
    return field;
}

VqPObjectAssetCharacter* FieldFrameTest::addCharacter(const CCPoint& position)
{
    auto* character = new VqPObjectAssetCharacter(makeModel<VqModelObjectAssetCharacter>());
    character->init();
    character->autorelease();
    character->setPosition(position);
    // The character goes both into the world layer and into the input controller, so it is drawn
    // and also counted as a character.
    field->worldLayer()->addChild(character);
    field->inputController()->addCharacter(character);
    return character;
}

std::string FieldFrameTest::runningKey()
{
    const VqPScreen* screen = VqPScreen::runningScreen();
    // Empty both when no screen runs and when the running screen has no model.
    return screen != nullptr && screen->model() ? screen->model()->key() : "";
}

void FieldFrameTest::runFrames(int frames)
{
    screen_test::runFrames(frames);
}

void FieldFrameTest::runAlong(VqPObjectAssetCharacter& character, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        // Each frame first moves x by the game speed. For example, a speed of 5 over 3 frames adds
        // 15 to x.
        character.setPosition(character.getPosition() + CCPoint(VqPGameplaySettings::shared().gameSpeed(), 0.0f));
        runFrames(1);
    }
}

void FieldFrameTest::setFrameTime(float seconds)
{
    CCDirector::sharedDirector()->setFixedDeltaTime(seconds);
}

int FieldFrameTest::objectCount() const
{
    int count = 0;
    // Counts only direct children of the world layer that are `VqPObject`s. Nested objects are not
    // counted, and `field` must already be set.
    CCArray* children = field->worldLayer()->getChildren();
    for (unsigned i = 0; i < children->count(); ++i) {
        count += dynamic_cast<VqPObject*>(children->objectAtIndex(i)) != nullptr ? 1 : 0;
    }
    return count;
}

} // namespace field_frame_test
