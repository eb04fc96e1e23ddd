// VqPObjectAssetUnit: a unit placed in the game field: a platform, an enemy, a
// decoration, a physics object, a bullet or a wheel. It shows its idle animation while
// alive and its defeated animation while dying, starts moving when it wakes (by distance
// or on a character's touch), lets objects pass one-way contacts, hurts and is hurt by
// what it touches, makes copies of itself as a spawner and applies the position and
// rotation changes that logic objects queue on it. Contact handlers only record: body
// type, flags and transforms change in `update`, outside the physics step.
//
// One class, its work in files by concern: construction and the overridden queries
// (VqPObjectAssetUnit.cpp), the frame (…Update.cpp), contacts (…Contacts.cpp), states and
// visibility (…States.cpp), spawning (…Spawning.cpp).
#pragma once

#include "objects/base/VqPObjectAsset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VqModelAnimation;
class VqModelObjectAssetUnit;

class VqPObjectAssetUnit : public VqPObjectAsset {
public:
    // A spawner refuses to make copies while this many live copies are in the field.
    static constexpr unsigned kMaxLiveSpawnedCopies = 256;

    explicit VqPObjectAssetUnit(std::shared_ptr<VqModelObjectAssetUnit> model);
    ~VqPObjectAssetUnit() override;

    // The placement it was built from.
    const std::shared_ptr<VqModelObjectAssetUnit>& unitModel() const { return m_unitModel; }

    // --- overridden operations ------------------------------------------------------
    void update(float dt) override;
    void setVisible(bool visible) override;
    void setState(int state) override;
    // The unit's box around its position, taken in the holding layer's space.
    CCRect boundingRect() override;
    void wakeUp() override;
    void setSpawner(bool spawner) override;
    // A spawned copy's frame units are copies, not spawners.
    void setTypeFlags(int typeFlags) override;
    void setOpacityFactor(float factor) override;
    bool castsShadow() override;
    // No body without an idle animation; a spawner's fixture is a sensor.
    void createPhysicsBody(b2World* world, bool onlyWhenNeeded) override;
    void beginContact(VqPObject* other, b2Contact* contact, bool fromListener) override;
    void endContact(VqPObject* other, b2Contact* contact) override;
    void preSolve(VqPObject* other, b2Contact* contact, const b2Manifold* oldManifold) override;
    void spawnCopy() override;
    float wakeUpDistance() override;
    float sleepDistance() override;
    void updateLocalBounds() override;
    bool isSolid() override { return m_solid; }

    // Queued changes, applied to the body in the next update: `operation` is "kNone",
    // "kAdd", "kMultiply" or "kReplace" (anything else keeps the old value).
    void setPositionXModifier(float value, const std::string& operation);
    void setPositionYModifier(float value, const std::string& operation);
    void setRotationModifier(float value, const std::string& operation);

    // Whether a contact with `other` whose normal, in this unit's body frame, points
    // from this unit towards `other` stops it; false lets it pass a one-way unit.
    bool isSolidContact(VqPObject* other, const CCPoint& normal);
    // The defeated animation's end: a dying unit is finished.
    void onDefeatedAnimationEnd();

    VqPAnimationObject* idleAnimation() const { return m_idleAnimation; }
    VqPAnimationObject* defeatedAnimation() const { return m_defeatedAnimation; }
    const CCRect& localBounds() const { return m_localBounds; }
    // Model ids of the objects passing through now; one entry per contact.
    const std::vector<std::uint32_t>& passingThrough() const { return m_passingThrough; }
    VqSound* wakeUpSound() const { return m_wakeUpSound.get(); }

private:
    struct PendingChange {
        float value = 0.0f;
        std::string operation = "kNone";
    };

    void readVelocities();
    void readEnumerations();
    VqPAnimationObject* makeAnimation(const std::shared_ptr<VqModelAnimation>& animation);
    void setAnimationShown(VqPAnimationObject* animation, bool shown);

    void activateBody();
    void applyPendingChanges();
    void makeFirstFixtureSensor();

    CCPoint contactNormal(b2Contact* contact) const;
    void tellJoinedCharacters(bool onGround);

    void registerTrigger();
    void leaveActionLists();
    bool mayMakeCopy() const;
    void placeCopy(VqPObjectAssetUnit* copy);

    std::shared_ptr<VqModelObjectAssetUnit> m_unitModel;
    VqPAnimationObject* m_idleAnimation = nullptr;
    VqPAnimationObject* m_defeatedAnimation = nullptr;
    CCRect m_localBounds;
    bool m_pendingBodyActivation = false;
    bool m_solid = true;
    std::vector<std::uint32_t> m_passingThrough;
    PendingChange m_pendingX;
    PendingChange m_pendingY;
    PendingChange m_pendingRotation;
    std::unique_ptr<VqSound> m_wakeUpSound;
};
