/*
 * Builds the character-field fixture. SetUp makes a character asset with a collision box and a
 * gameplay-settings child whose values tests change. startFlatField stops the game speed and lays
 * a wide platform. Characters and platforms are made from placed-asset models and autoreleased,
 * then added to the field's world layer and given physics bodies. Actions reach characters through
 * the field's input controller.
 */
#include "CharacterFieldSupport.h"
#include "PowerupTestSupport.h"

#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/media/VqModelAnimation.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"
#include "model/VqMakeModel.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqPScreenScene.h"
#include "services/VqPInputController.h"

#include <gtest/gtest.h>

namespace character_test {

Platform::Platform(std::shared_ptr<VqModel> model) : VqPObjectAsset(std::move(model))
{
    // Uses the character collision type, the one characters stand on.
    setCollisionType(kCharacterCollision);
}

std::shared_ptr<VqModelAnimation> animationWithFrames(int frames)
{
    auto animation = makeModel<VqModelAnimation>();
    for (int i = 0; i < frames; ++i) {
        // Each frame is one placed power-up child, so a count of zero or less leaves the animation
        // without children.
        animation->addChild(powerup_test::placedPowerup(), true);
    }
    return animation;
}

void CharacterFieldTest::SetUp()
{
    FieldFrameTest::SetUp();
    asset = makeModel<VqModelAssetCharacter>();
    // A 40 by 40 box around the character's position.
    asset->setBoxCollisionShape(CCSize(40.0f, 40.0f), CCPoint(20.0f, 20.0f));
    values = makeModel<VqModelComponentCharacterGameplaySettings>();
    asset->addChild(values, true);
    // Defaults before any test changes them: no forced movement, no bounce, and a jump straight up
    // of 5.
    setValue<VqAttributeBool>("Forced Movement", false);
    setValue<VqAttributePoint>("Bounce Force", CCPoint());
    setValue<VqAttributePoint>("Jump Force", CCPoint(0.0f, 5.0f));
}

Platform* CharacterFieldTest::startFlatField()
{
    if (startField() == nullptr) {
        // When the field does not start, the speed stays untouched and no platform is laid.
        return nullptr;
    }
    VqPGameplaySettings& settings = VqPGameplaySettings::shared();
    settings.setGameSpeedMin(0.0f);
    settings.setGameSpeedMax(0.0f);
    settings.setGameSpeed(0.0f);
    // A centre at y 90 with height 20 gives a top at 100. A width of 2000 spans x from -700 to
    // 1300.
    return addPlatform(CCPoint(300.0f, 90.0f), CCSize(2000.0f, 20.0f));
}

Platform* CharacterFieldTest::addPlatform(const CCPoint& centre, const CCSize& size)
{
    auto obstacle = makeModel<VqModelAssetObstacle>();
    obstacle->setBoxCollisionShape(size, CCPoint(size.width * 0.5f, size.height * 0.5f));
    auto placed = makeModel<VqModelObjectAsset>();
    placed->setAsset(obstacle);
    placed->setPosition(centre);
    auto* platform = new Platform(placed);
    platform->init();
    // Autoreleased, so the world layer's addChild in placeWithBody is what keeps the platform
    // alive.
    platform->autorelease();
    placeWithBody(*platform);
    return platform;
}

void CharacterFieldTest::placeWithBody(VqPObjectAsset& object, bool onlyWhenNeeded)
{
    field->worldLayer()->addChild(&object);
    object.setWorldLayer(field->worldLayer());
    // Runs after the object is on the layer and knows its world layer.
    object.createPhysicsBody(world(), onlyWhenNeeded);
}

VqPObjectAssetCharacter* CharacterFieldTest::makeCharacter()
{
    auto placed = makeModel<VqModelObjectAssetCharacter>();
    placed->setAsset(asset);
    auto* character = new VqPObjectAssetCharacter(placed);
    character->init();
    character->autorelease();
    return character;
}

VqPObjectAssetCharacter* CharacterFieldTest::placeCharacter(const CCPoint& position)
{
    VqPObjectAssetCharacter* character = makeCharacter();
    character->setPosition(position);
    placeWithBody(*character);
    // Registered on the input controller so press and release reach this character.
    field->inputController()->addCharacter(character);
    return character;
}

void CharacterFieldTest::press(int action)
{
    field->inputController()->actionPressed(action, nullptr);
}

void CharacterFieldTest::release(int action)
{
    field->inputController()->actionReleased(action, nullptr);
}

b2World* CharacterFieldTest::world() const
{
    return field->physicsWorld();
}

} // namespace character_test
