// Contacts of an asset object and the damage one object's contact deals another.
#include "objects/base/VqPObjectAsset.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/behaviour/VqModelComponentDamage.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/components/VqComponentHealth.h"

namespace {

// What a plain attacker deals, and what a character deals while invincible.
constexpr int kPlainDamage = 1;
// For example, an invincible character that touches a unit with a health component deals 99.
constexpr int kInvincibleCharacterDamage = 99;

// Amount and delay go to takeDamage; an amount of zero or less means no damage is applied.
struct Damage {
    int amount = 0;
    float delay = 0.0f;
};

// A character holding an active power-up.
bool isInvincible(const VqPObjectAsset& object)
{
    const auto* character = dynamic_cast<const VqPObjectAssetCharacter*>(&object);
    return character != nullptr && character->hasActivePowerups();
}

// The cases are checked in order: no asset deals 1, then a damage component's own values, then a
// character asset (99 if invincible, else 0), and otherwise 1.
Damage damageOf(const VqPObjectAsset& attacker)
{
    const auto placed = modelKindCast<VqModelObjectAsset>(attacker.model());
    const auto asset = placed != nullptr ? placed->asset() : nullptr;
    if (asset == nullptr) {
        return {kPlainDamage, 0.0f};
    }
    if (const auto component = firstChildOf<VqModelComponentDamage>(*asset)) {
        return {component->damage(), component->damageDelay()};
    }
    if (modelCast<VqModelAssetCharacter>(asset) != nullptr) {
        return {isInvincible(attacker) ? kInvincibleCharacterDamage : 0, 0.0f};
    }
    return {kPlainDamage, 0.0f};
}

// The attacker's destroy type decides. A collision attacker hits any character, and a unit only if
// that unit is enemy-collision; enemy-collision hits only collision units; all-collision hits any
// character or unit.
bool hits(const VqPObjectAsset& attacker, const VqPObjectAsset& victim)
{
    const bool character = (victim.typeFlags() & kVqTypeCharacter) != 0;
    const bool unit = (victim.typeFlags() & kVqTypeUnit) != 0;
    switch (attacker.destroyType()) {
    case VqPObjectAsset::kDestroyCollision:
        return character || (unit && victim.destroyType() == VqPObjectAsset::kDestroyEnemyCollision);
    case VqPObjectAsset::kDestroyEnemyCollision:
        return unit && victim.destroyType() == VqPObjectAsset::kDestroyCollision;
    case VqPObjectAsset::kDestroyAllCollision:
        return character || unit;
    default:
        return false;
    }
}

} // namespace

void VqPObjectAsset::beginContact(VqPObject* other, b2Contact*, bool)
{
    // Only observers are told; damage is not applied here.
    notifyObservers(kVqAssetContactBegan, other);
}

void VqPObjectAsset::endContact(VqPObject*, b2Contact*) {}

void VqPObjectAsset::preSolve(VqPObject*, b2Contact*, const b2Manifold*) {}

void VqPObjectAsset::applyContactDamage(VqPObjectAsset* attacker, VqPObjectAsset* victim)
{
    // A dying attacker hurts no one.
    if (attacker == nullptr || victim == nullptr || attacker->isSpawner() || victim->isSpawner() ||
        attacker->state() == kVqStateDying) {
        return;
    }
    const Damage damage = damageOf(*attacker);
    // The damage amount is checked first, then victim invincibility, then whether the attacker
    // hits this victim.
    if (damage.amount <= 0 || isInvincible(*victim) || !hits(*attacker, *victim)) {
        return;
    }
    // A victim with a health component takes the amount after the delay; one without health is
    // killed outright.
    if (VqComponentHealth* health = victim->healthComponent()) {
        health->takeDamage(damage.amount, damage.delay);
    } else {
        victim->setKilled();
    }
}
