/*
 * Builds the shooting unit a character carries. `makeBulletObstacle` turns the character's bullet
 * animation into an obstacle asset holding its own copy of the character's damage values.
 * `makeBulletSpawnerModel` wraps that obstacle in a linear-moving unit model that spawns on the
 * shooting action. `addBulletSpawner` makes the runtime unit from that model. It gives the unit a
 * physics body while the unit sits on the character's world layer, then moves it under the
 * character. The body must exist before that reparenting.
 */
#include "objects/character/VqCharacterBullet.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/behaviour/VqModelComponentDamage.h"
#include "catalogue/objects/VqModelObject.h"
#include "model/VqModelController.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/units/VqPObjectAssetUnit.h"

namespace {

// Bullets fly ahead of the character, four a second while the shoot action is held.
const CCPoint kBulletVelocity(60.0f, 0.0f);
constexpr float kShotsInterval = 0.25f;

// A new damage model gets the same damage and delay, so the obstacle does not share the
// character's component.
std::shared_ptr<VqModelAssetObstacle> makeBulletObstacle(const VqModelAssetCharacter& character,
                                                         const std::shared_ptr<VqModelAnimation>& animation)
{
    auto obstacle = VqModelAssetObstacle::create(animation->name());
    // The outline comes from the first frame's pictures; the shown animation is the whole one.
    obstacle->setIdleAnimationAndShape(animation->frames().front()->spriteContainer());
    obstacle->setIdleAnimation(animation);
    // Without a damage component on the character, the bullets carry none.
    if (const auto damage = firstChildOf<VqModelComponentDamage>(character)) {
        auto copy = VqModelController::createModel<VqModelComponentDamage>();
        copy->setDamage(damage->damage());
        copy->setDamageDelay(damage->damageDelay());
        obstacle->addChild(copy, true);
    }
    return obstacle;
}

} // namespace

std::shared_ptr<VqModelObjectAssetUnit> makeBulletSpawnerModel(const VqModelAssetCharacter& character,
                                                               int characterZOrder)
{
    const auto animation = character.bulletAnimation();
    if (animation == nullptr || animation->frames().empty()) {
        return nullptr;
    }
    auto unit = VqModelController::createModel<VqModelObjectAssetUnit>();
    unit->setPosition(CCPoint());
    unit->setAsset(makeBulletObstacle(character, animation));
    // One step below the character: a character at z 5 gives bullets at z 4.
    unit->setZDepth(characterZOrder - 1);
    unit->setLinearVelocity(kBulletVelocity);
    unit->setCollisionType("kNoCollision");
    unit->setDestroyType("kDestroyEnemyCollision");
    unit->setHasSpawner(true);
    unit->setSpawnAction("kShootingSpawning");
    unit->setSpawnRate(kShotsInterval);
    unit->setMovementType("kMovementLinear");
    return unit;
}

// The unit is set up on the world layer, as every field object is, then handed to the
// character, which carries it from then on.
void addBulletSpawner(VqPObjectAssetCharacter& character, b2World* world)
{
    // An empty model or asset leads to the early return below, as does a missing animation.
    const auto asset = character.characterModel() != nullptr ? character.characterModel()->characterAsset() : nullptr;
    const auto model = asset != nullptr ? makeBulletSpawnerModel(*asset, character.getZOrder()) : nullptr;
    if (model == nullptr) {
        return;
    }
    const int zOrder = model->zDepth();
    auto* spawner = new VqPObjectAssetUnit(model);
    spawner->setSpawner(true);
    CCNode* layer = character.worldLayer();
    if (layer != nullptr) {
        // With no world layer the unit is never added, so the removal below does nothing and the
        // unit goes straight under the character.
        layer->addChild(spawner, zOrder);
    }
    spawner->setWorldLayer(layer);
    spawner->createPhysicsBody(world, true);
    // Replaces the type flags the body setup left with the character's flag.
    spawner->setTypeFlags(kVqTypeCharacter);
    // Passing false keeps the unit's actions and schedules across the move to the character.
    spawner->removeFromParentAndCleanup(false);
    character.addChild(spawner, zOrder);
    spawner->release();
}
