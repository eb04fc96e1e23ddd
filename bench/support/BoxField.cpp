/*
 * Builds worlds of boxes as models and runs them as game fields. registerBoxWorld wraps a keyed
 * screen of two box sections in a scene node and hands it to the model controller. runBoxField
 * then makes that key the current screen, puts its field on the director, runs one frame, fixes
 * gravity and pace, and adds a character. dressNewBoxes is called afterwards, as often as new
 * boxes appear. The boxes' sprites load "box.png" by name, so writeBoxImage must have written it
 * to the search root before the first dressNewBoxes call.
 */
#include "BoxField.h"

#include "BenchWindow.h"

#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/nodes/VqNodeScene.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "objects/base/VqPObjectAsset.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/powerups/VqPObjectAssetMirror.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "nodes/CCScene.h"
#include "sprites/CCSprite.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>
#include <stb/stb_image_write.h>

#include <vector>

namespace vqbench {
namespace {

// A section of `count` boxes on a grid over its width, none touching another.
std::shared_ptr<VqModelLevelSection> boxSection(const std::string& name, int count, bool first)
{
    auto section = makeModel<VqModelLevelSection>();
    section->attributeOfClass<VqAttributeString>("Name")->setValue(name, true);
    section->attributeOfClass<VqAttributeFloat>("Width")->setValue(kSectionWidth);
    section->attributeOfClass<VqAttributeFloat>("End Distance")->setValue(-1.0f);
    section->attributeOfClass<VqAttributeBool>("Init Section")->setValue(first);
    auto asset = makeModel<VqModelAssetObstacle>();
    // The shape is offset by half a side, like the sprite that dressNewBoxes adds, so look and
    // body cover the same square.
    asset->setBoxCollisionShape(CCSize(kBoxSide, kBoxSide), CCPoint(kBoxSide / 2.0f, kBoxSide / 2.0f));
    const int columns = 30;
    // Rounds up: 100 boxes over 30 columns give (100 + 29) / 30 = 4 rows.
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        auto model = makeModel<VqModelObjectAsset>();
        model->setAsset(asset);
        // Each box sits at the centre of its grid cell. For count 100, box 31 is in column 1 and
        // row 1, giving x = 1.5 * 1136 / 30 = 56.8 and y = 60 + 1.5 * 520 / 4 = 255. Columns are
        // about 37.9 apart, more than the 24 side, while rows stay apart only while 520 / rows
        // exceeds 24.
        const float x = (static_cast<float>(i % columns) + 0.5f) * kSectionWidth / columns;
        const float y = 60.0f + (static_cast<float>(i / columns) + 0.5f) * 520.0f / static_cast<float>(rows);
        model->setPosition(CCPoint(x, y));
        section->addChild(model, true);
    }
    return section;
}

void keepPace(float speed)
{
    // Minimum, maximum and current speed all get `speed`, so the speed has no range to move in.
    VqPGameplaySettings& settings = VqPGameplaySettings::shared();
    settings.setGameSpeedMin(speed);
    settings.setGameSpeedMax(speed);
    settings.setGameSpeed(speed);
}

} // namespace

void writeBoxImage(const std::filesystem::path& dir)
{
    // Every byte, alpha included, is 200, so the image is one flat, partly transparent grey.
    std::vector<unsigned char> pixels(32 * 32 * 4, 200);
    // The stride is 32 * 4 bytes per row.
    stbi_write_png((dir / "box.png").string().c_str(), 32, 32, 4, pixels.data(), 32 * 4);
}

void registerBoxWorld(const std::string& key, int objectsPerSection, const std::shared_ptr<VqModel>& inFirst)
{
    auto world = makeModel<VqModelScreenScene>();
    // The key is what runBoxField later passes to setCurrentScreen to find this world.
    registerKeyedScreen(world, key);
    auto first = boxSection("First", objectsPerSection, true);
    // `inFirst` is added after the boxes, so it comes last among the first section's children.
    if (inFirst != nullptr) {
        first->addChild(inFirst, true);
    }
    world->addChild(first, true);
    world->addChild(boxSection("Next", objectsPerSection, false), true);
    auto node = makeModel<VqNodeScene>();
    node->addChild(world, true);
    // The screen reaches the model controller only inside its VqNodeScene.
    VqModelController::sharedInstance()->addModel(node);
}

RunningField runBoxField(const std::string& world, float speed)
{
    VqPScreensController::sharedInstance()->setCurrentScreen(world);
    CCScene* scene = VqPScreenScene::createScene();
    if (scene == nullptr) {
        return {};
    }
    CCDirector* director = CCDirector::sharedDirector();
    // The first field starts the director, and each later one takes the running scene's place.
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(scene);
    }
    RunningField running;
    // The field is the scene's child with tag 0.
    running.field = dynamic_cast<VqPScreenScene*>(scene->getChildByTag(0));
    director->mainLoop();
    running.field->physicsWorld()->SetGravity(b2Vec2(0.0f, 0.0f));
    keepPace(speed);
    running.character = new VqPObjectAssetCharacter(makeModel<VqModelObjectAssetCharacter>());
    running.character->init();
    running.character->setPosition(CCPoint(kFrameWidth / 2.0f, kFrameHeight / 2.0f));
    running.field->worldLayer()->addChild(running.character);
    running.field->inputController()->addCharacter(running.character);
    // release drops the reference from new. The world layer's addChild holds the character, so
    // RunningField keeps a pointer that does not own it.
    running.character->release();
    return running;
}

void dressNewBoxes(const RunningField& running)
{
    CCArray* children = running.field->worldLayer()->getChildren();
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* object = dynamic_cast<VqPObjectAsset*>(children->objectAtIndex(i));
        // A box that already has a child has been dressed before, so repeated calls leave it
        // alone. Objects that are not VqPObjectAsset, the character and mirrors are skipped.
        if (object == nullptr || object == running.character || object->getChildrenCount() > 0 ||
            dynamic_cast<VqPObjectAssetMirror*>(object) != nullptr) {
            continue;
        }
        CCSprite* sprite = CCSprite::create("box.png");
        sprite->setPosition(CCPoint(kBoxSide / 2.0f, kBoxSide / 2.0f));
        object->addChild(sprite);
        // An object without a body keeps only its sprite.
        if (b2Body* body = object->body()) {
            body->SetType(b2_dynamicBody);
        }
    }
}

} // namespace vqbench
