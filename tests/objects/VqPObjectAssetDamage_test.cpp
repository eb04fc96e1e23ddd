// The damage one asset object's contact deals another: by the attacker's destroy type
// and the victim's kind, through the victim's health component or its kill flag.
#include "AssetTestSupport.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/behaviour/VqModelComponentDamage.h"
#include "catalogue/components/VqModelComponentHealth.h"
#include "model/VqAttributeFundamental.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/components/VqComponentHealth.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <string>

using namespace asset_test;

namespace {

// Checks applyContactDamage, which applies the hit from an attacking asset object to a victim. The
// helpers build victims of four kinds, optionally with a 1000-point health component, and
// attackers of a given destroy type, optionally with a damage component on their asset. kHits
// holds, for each destroy type, which victim kinds are hit. A hit either lowers the victim's
// health, measured through damageTaken, or, when there is no health component, sets the kill flag.
// That flag turns into the dying state only on the next update. Separate cases cover dying
// attackers, spawners, null arguments and invincible characters.
class AssetDamageTest : public CleanRunTest {};

// Victim values index the columns of kHits and kVictimNames; kVictimCount is the column count.
enum Victim { kCharacter, kUnitDestroy1, kUnitDestroy2, kOther, kVictimCount };

const char* const kVictimNames[] = {"character", "unit of destroy type 1", "unit of destroy type 2", "other"};

// Which victims each destroy type hurts.
constexpr bool kHits[4][kVictimCount] = {
    {false, false, false, false},
    {true, false, true, false},
    {false, true, false, false},
    {true, true, true, false},
};

// Hit points of a victim's health component: more than any hit deals.
constexpr int kVictimHealth = 1000;

TestAsset* victim(Victim kind, bool withHealth)
{
    auto model = placedModel();
    if (withHealth) {
        auto health = makeModel<VqModelComponentHealth>();
        health->attributeOfClass<VqAttributeFloat>("Health")->setValue(kVictimHealth);
        // The health component is added to the asset before TestAsset::create, so the object is
        // made with it.
        model->asset()->addChild(health, true);
    }
    TestAsset* made = TestAsset::create(model);
    // Characters get the character flag, the other kind the power-up flag and units the unit flag.
    // Only units carry destroy type 1 or 2; every other kind has 0.
    made->setTypeFlags(kind == kCharacter ? kVqTypeCharacter : kind == kOther ? kVqTypePowerup : kVqTypeUnit);
    made->setDestroyType(kind == kUnitDestroy1 ? 1 : kind == kUnitDestroy2 ? 2 : 0);
    return made;
}

// An attacker whose asset carries a damage component with that "Damage" and a delay,
// or none for a negative value.
TestAsset* attacker(int destroyType, float damage)
{
    auto model = placedModel();
    if (damage >= 0.0f) {
        auto component = makeModel<VqModelComponentDamage>();
        // The damage is stored as an int, so a fractional value would be cut toward zero.
        component->setDamage(static_cast<int>(damage));
        model->asset()->addChild(component, true);
    }
    TestAsset* made = TestAsset::create(model);
    made->setTypeFlags(kVqTypeUnit);
    made->setDestroyType(destroyType);
    return made;
}

int damageTaken(const VqPObjectAsset& victim)
{
    // Only valid for victims made with health, since it reads the component directly.
    return kVictimHealth - victim.healthComponent()->health();
}

TEST_F(AssetDamageTest, DestroyTypeAgainstVictimKind)
{
    // Per kHits: type 0 hits nothing; type 1 hits characters and units of destroy type 2; type 2
    // hits units of destroy type 1; type 3 hits characters and both units. The other kind is never
    // hit.
    for (int destroyType = 0; destroyType < 4; ++destroyType) {
        for (int kind = 0; kind < kVictimCount; ++kind) {
            for (bool withHealth : {false, true}) {
                SCOPED_TRACE("destroy type " + std::to_string(destroyType) + " against " + kVictimNames[kind] +
                             (withHealth ? " with health" : ""));
                TestAsset* a = attacker(destroyType, 5.0f);
                TestAsset* b = victim(static_cast<Victim>(kind), withHealth);
                // Example: destroy type 1 against a unit of destroy type 2 with health leaves 995
                // hit points, so damageTaken is 5 and there is no kill flag. Without health, the
                // kill flag is set instead.
                VqPObjectAsset::applyContactDamage(a, b);
                const bool hit = kHits[destroyType][kind];
                VqComponentHealth* health = b->healthComponent();
                ASSERT_EQ(health != nullptr, withHealth);
                if (withHealth) {
                    EXPECT_EQ(damageTaken(*b), hit ? 5 : 0);
                    EXPECT_FALSE(b->isKilled());
                } else {
                    EXPECT_EQ(b->isKilled(), hit);
                }
                EXPECT_EQ(b->state(), kVqStateIdle) << "the kill waits for the next update";
            }
        }
    }
}

TEST_F(AssetDamageTest, NoHitFromDyingAttackersOrBetweenSpawners)
{
    struct Case {
        std::string name;
        bool attackerDying;
        bool attackerSpawner;
        bool victimSpawner;
    };
    for (const Case& c : {Case{"dying attacker", true, false, false}, Case{"spawning attacker", false, true, false},
                          Case{"spawner victim", false, false, true}}) {
        SCOPED_TRACE(c.name);
        // Destroy type 3 against a character is a hit in kHits, so in each case only the listed
        // condition can be what blocks it.
        TestAsset* a = attacker(3, 5.0f);
        TestAsset* b = victim(kCharacter, false);
        if (c.attackerDying) {
            a->setState(kVqStateDying);
        }
        a->setSpawner(c.attackerSpawner);
        b->setSpawner(c.victimSpawner);
        VqPObjectAsset::applyContactDamage(a, b);
        EXPECT_FALSE(b->isKilled());
    }
    // A null attacker or a null victim must be ignored without a crash.
    VqPObjectAsset::applyContactDamage(nullptr, victim(kCharacter, false));
    VqPObjectAsset::applyContactDamage(attacker(3, 5.0f), nullptr);
}

// The attacker's damage: its damage component's, else 1, else 0 for a character asset
// that is not invincible.
TEST_F(AssetDamageTest, DamageAmountByAttackerAsset)
{
    struct Case {
        std::string name;
        float componentDamage; // negative: no component
        bool characterAsset;
        int dealt;
    };
    for (const Case& c : {Case{"damage component", 7.0f, false, 7}, Case{"damage 0", 0.0f, false, 0},
                          Case{"no component", -1.0f, false, 1}, Case{"plain character", -1.0f, true, 0}}) {
        SCOPED_TRACE(c.name);
        // Destroy type 3 hits a unit of destroy type 1, so only the amount changes between cases.
        TestAsset* a = attacker(3, c.componentDamage);
        if (c.characterAsset) {
            // Here componentDamage is -1, so the new character asset has no damage component, and
            // the dealt amount falls to 0 instead of the default 1.
            auto model = std::static_pointer_cast<VqModelObjectAsset>(a->model());
            model->setAsset(makeModel<VqModelAssetCharacter>());
        }
        TestAsset* b = victim(kUnitDestroy1, true);
        VqPObjectAsset::applyContactDamage(a, b);
        EXPECT_EQ(damageTaken(*b), c.dealt);
    }
}

TEST_F(AssetDamageTest, HitWithoutHealthKillsOnTheNextUpdate)
{
    TestAsset* b = victim(kUnitDestroy2, false);
    VqPObjectAsset::applyContactDamage(attacker(1, 5.0f), b);
    EXPECT_EQ(b->state(), kVqStateIdle);
    // The update turns the kill flag into the dying state and clears the flag.
    b->update(kFrameTime);
    EXPECT_EQ(b->state(), kVqStateDying);
    EXPECT_FALSE(b->isKilled());
}

VqPObjectAssetCharacter* character(bool invincible)
{
    auto asset = makeModel<VqModelAssetCharacter>();
    // Without a collision shape the factory makes no character.
    asset->setBoxCollisionShape(CCSize(40.0f, 40.0f), CCPoint(20.0f, 20.0f));
    auto placed = makeModel<VqModelObjectAssetCharacter>();
    placed->setAsset(asset);
    auto* made = dynamic_cast<VqPObjectAssetCharacter*>(VqPObjectAsset::create(placed));
    if (made != nullptr && invincible) {
        // The added power-up makes the character invincible.
        made->addPowerup(TestAsset::create());
    }
    return made;
}

// A character with an active power-up takes no damage and deals 99.
TEST_F(AssetDamageTest, InvincibleCharacters)
{
    for (bool invincible : {false, true}) {
        SCOPED_TRACE(invincible ? "invincible" : "plain");
        VqPObjectAssetCharacter* hurt = character(invincible);
        ASSERT_NE(hurt, nullptr);
        // Destroy type 1 hits characters, so a plain character gets the kill flag and an
        // invincible one does not.
        VqPObjectAsset::applyContactDamage(attacker(1, 5.0f), hurt);
        EXPECT_EQ(hurt->isKilled(), !invincible);

        VqPObjectAssetCharacter* hitting = character(invincible);
        TestAsset* unit = victim(kUnitDestroy1, true);
        // As attacker, a plain character deals 0, like a character asset with no damage component.
        // An invincible one deals 99 to the unit.
        VqPObjectAsset::applyContactDamage(hitting, unit);
        EXPECT_EQ(damageTaken(*unit), invincible ? 99 : 0);
    }
}

} // namespace
