// VqPObjectAsset: a scene object built from an asset placement (characters, units,
// power-ups, lights, logic objects, trails, flags, paths, particles, teleports,
// gatekeepers, mirrors, screen jumps). It places itself from its model, builds its
// components from the asset, owns its Box2D body (which carries it as user data) and
// destroys the body with itself. Each frame it wakes and sleeps by distance, moves
// linearly or follows its body (or moves the body to its node), plays the asset's
// looping sound by distance, and turns a hit without a health component into dying.
// Override animations replace its look by priority, the lowest value shown; observers
// hear of its removal and of the contacts it begins.
#pragma once

#include "objects/base/VqPObject.h"

#include "base/CCGeometry.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <unordered_set>

struct b2FixtureDef;
class b2World;
class VqModelObject;
class VqModelPolygon;
class VqPAnimationObject;
class VqPObjectAsset;
class VqSound;

// What an observer hears of: the object's removal (state 5; the other object is null)
// or a contact it began.
enum VqAssetEvent : int {
    kVqAssetRemoved = 0,
    kVqAssetContactBegan = 1,
};

// An observer's member callback, with the observed object and the other object.
using VqAssetEventHandler = void (CCObject::*)(VqPObjectAsset* source, VqPObject* other);

class VqPObjectAsset : public VqPObject {
public:
    // 0 "kNoCollision" (sensor fixtures), 1 "kCharacterCollision".
    enum CollisionType : int { kNoCollision = 0, kCharacterCollision = 1 };
    enum DestroyType : int {
        kDestroyNo = 0,
        kDestroyCollision = 1,
        kDestroyEnemyCollision = 2,
        kDestroyAllCollision = 3,
    };
    enum SleepMode : int { kNoSleep = 0, kDistanceBasedSleep = 1 };
    // Override priority whose animation is shown without being restarted.
    static constexpr int kUnrestartedPriority = 3;

    // The run-time object of a placed object model, autoreleased, or none for a model
    // of no placeable class (and for a character without a usable shape).
    static VqPObjectAsset* create(const std::shared_ptr<VqModel>& model);
    ~VqPObjectAsset() override;

    // Position, rotation and scale of `placement` at the start; non-finite values keep
    // the node's own.
    void placeFrom(const VqModelObject& placement);
    // The position `placement` starts at; `fallback` when it is no number. Everything
    // that places from a model's "Position" takes it from here.
    static CCPoint placedPosition(const VqModelObject& placement, const CCPoint& fallback);

    // --- added operations, in this order for the classes that override them ----------
    // Builds a static body at the node's place (points × 0.05) with one fixture of the
    // model's collision shape at the node's scale; no body at a zero scale, without a
    // usable shape, or, with `onlyWhenNeeded`, for a linear mover that never collides.
    virtual void createPhysicsBody(b2World* world, bool onlyWhenNeeded);
    // Tells every contact observer; records nothing else.
    void beginContact(VqPObject* other, b2Contact* contact, bool began) override;
    void endContact(VqPObject* other, b2Contact* contact) override;
    void preSolve(VqPObject* other, b2Contact* contact, const b2Manifold* oldManifold) override;
    // The linear velocity becomes `direction` times its current speed, so a stopped
    // object stays stopped.
    virtual void setMoveDirection(const CCPoint& direction);
    // A spawner unit makes one copy of itself; nothing in the base.
    virtual void spawnCopy();
    // How far ahead of the characters the object wakes up, in points.
    virtual float wakeUpDistance();
    // How far the object travels before it sleeps for good, in points.
    virtual float sleepDistance();
    // After an instance has placed the object: units recompute their bounds.
    virtual void updateLocalBounds();
    // Whether the object stands in the way of others; units may say no.
    virtual bool isSolid();
    // Shows `animation` (may be null) and uses `shape` (may be null) at `priority`
    // while no lower priority value is shown.
    virtual void setAnimation(int priority, VqPAnimationObject* animation, std::shared_ptr<VqModelPolygon> shape);
    // Takes back what setAnimation gave; the next override, or the object's own shape
    // when none is left, takes its place.
    virtual void removeAnimation(int priority, VqPAnimationObject* animation, std::shared_ptr<VqModelPolygon> shape);
    // Makes `node` a child of this object that is shown with it, restarted.
    virtual void adoptNode(VqPAnimationObject* node);
    virtual void releaseNode(VqPAnimationObject* node);

    // --- engine and scene-object operations overridden ---------------------------------
    void update(float dt) override;
    void setVisible(bool visible) override;
    // Any state but idle stops the looping sound; dying passes to child objects;
    // finished tells the removal observers, then forgets them all.
    void setState(int state) override;

    // While true, a spawner unit makes copies at its own pace; with resetsCountdown,
    // each trigger starts its countdown over. Virtual for the units that react at once.
    virtual void setSpawning(bool spawning);
    bool isSpawning() const { return m_spawning; }
    float spawnCountdown() const { return m_spawnCountdown; }
    void setSpawnCountdown(float countdown) { m_spawnCountdown = countdown; }
    bool resetsCountdown() const { return m_resetsCountdown; }
    void setResetsCountdown(bool resets) { m_resetsCountdown = resets; }

    void setSectionId(std::uint32_t id) { m_sectionTag = id; }
    std::uint32_t sectionId() const { return m_sectionTag; }
    // When set, the body is moved to the node's place each update.
    void setFollowsNode(bool follows) { m_followsNode = follows; }
    bool followsNode() const { return m_followsNode; }
    bool isLinearMovement() const { return m_linearMovement; }
    const CCPoint& linearVelocity() const { return m_linearVelocity; }
    void setLinearVelocity(const CCPoint& velocity) { m_linearVelocity = velocity; }
    float angularVelocity() const { return m_angularVelocity; }
    void setAngularVelocity(float velocity) { m_angularVelocity = velocity; }
    int collisionType() const { return m_collisionType; }
    int destroyType() const { return m_destroyType; }
    // 1 platform, 2 enemy, 3 decoration; 0 for all but units.
    int objectType() const { return m_objectType; }
    int wakeupMode() const { return m_wakeupMode; }
    int sleepMode() const { return m_sleepMode; }
    bool isAsleep() const { return m_asleep; }
    // Points moved so far by linear movement.
    float travelled() const { return m_travelled; }
    // Safe from a contact handler: the next update sets state 4.
    void setKilled() { m_killed = true; }
    bool isKilled() const { return m_killed; }

    // A contact of `attacker` with `victim` hurts the victim when the attacker's destroy
    // type and the two objects' kinds say so: through the victim's health component,
    // else by marking it killed.
    static void applyContactDamage(VqPObjectAsset* attacker, VqPObjectAsset* victim);

    // The node's place in the world layer's space.
    CCPoint positionInWorldLayer() const;
    // Signed distance ahead of the characters' centre along the gameplay direction.
    float distanceAheadOfCharacter() const;
    // Signed distance from the window's centre along the gameplay direction.
    float distanceFromScreenCentre() const;
    // The looping sound's volume by distance from the window's centre; without a live
    // character it fades out by dt per second.
    void updateLoopSound(float dt);
    VqSound* loopSound() const { return m_loopSound.get(); }

    // Observers of `kind`; each called only while it has a receiver and a callback.
    // A callback may remove its own observer.
    void addObserver(int kind, CCObject* receiver, VqAssetEventHandler callback);
    // Removes the first observer of `receiver`.
    void removeObserver(CCObject* receiver);

    // The override shown now: its animation (may be null) and shape (may be null).
    VqPAnimationObject* currentAnimation() const;
    std::shared_ptr<VqModelPolygon> currentShape() const;
    bool hasOverrideAnimations() const { return !m_overrideAnimations.empty(); }
    const std::unordered_set<VqPAnimationObject*>& adoptedNodes() const { return m_adoptedNodes; }
    // The nodes that make up the object's look and move with it off its body (an
    // iso-jump lifts them): every node taken in through setAnimation or adoptNode, until
    // removeAnimation or releaseNode lets it go. Not retained here: the override list
    // and the adopted set hold each of them.
    const std::unordered_set<VqPAnimationObject*>& visualNodes() const { return m_visualNodes; }
    // How many times the body's first fixture has been replaced so far. A component that
    // put its own fixture first compares it to learn whether that fixture still exists.
    unsigned fixtureReplacements() const { return m_fixtureReplacements; }

protected:
    // The kill request was taken up (subclasses that apply it themselves).
    void clearKilled() { m_killed = false; }
    explicit VqPObjectAsset(std::shared_ptr<VqModel> model);

    void setCollisionType(int type) { m_collisionType = type; }
    void setDestroyType(int type) { m_destroyType = type; }
    void setObjectType(int type) { m_objectType = type; }
    void setWakeupMode(int mode) { m_wakeupMode = mode; }
    void setSleepMode(int mode) { m_sleepMode = mode; }
    void setLinearMovement(bool linear) { m_linearMovement = linear; }

    // The shape the body's fixture takes now: the current override's when it has one,
    // else the model's.
    std::shared_ptr<VqModelPolygon> shapeInUse() const;
    // Builds the fixture of `shape` at the node's scale and swaps it for the body's
    // first fixture: the new one exists before the old one goes. Without a body or a
    // usable shape the old fixture stays. Not from inside a contact callback.
    void replaceFirstFixture(const std::shared_ptr<VqModelPolygon>& shape);
    // The fixture definition of `shape` at the node's scale with this object's density,
    // friction, restitution, filter, sensor flag and user data; the caller owns its
    // shape (createShapedFixture deletes it). A character is solid with category 2,
    // mask 1 and group -1.
    b2FixtureDef fixtureDefinition(const VqModelPolygon& shape) const;
    // The body createPhysicsBody builds, made dynamic, without gravity, its first
    // fixture (when it has one) a sensor: triggers only report their contacts.
    void createTriggerBody(b2World* world, bool onlyWhenNeeded);
    // For a subclass's destructor, while the object is still whole: the body goes with
    // its owner still set, so contact partners hear its contacts end.
    void destroyBodyWhileWhole();

private:
    struct OverrideAnimation {
        VqPAnimationObject* animation;
        std::shared_ptr<VqModelPolygon> shape;
    };
    using OverrideMap = std::multimap<int, OverrideAnimation>;

    struct Observer {
        // Tells an entry still listed from one added while the list was being walked.
        unsigned serial;
        int kind;
        CCObject* receiver;
        VqAssetEventHandler callback;
    };

    void createLoopSound();
    void createComponents();
    bool needsNoBody() const;
    void notifyObservers(int kind, VqPObject* other);
    void destroyOwnBody();

    void updateWakeAndSleep();
    void moveLinearly(float dt);
    void placeNodeAtBody();
    void placeBodyAtNode();
    void scaleBodyVelocity();

    void showOverride(OverrideMap::iterator entry);
    void hideOverride(const OverrideAnimation& entry);
    void replaceFixtureIfShapeChanged(const std::shared_ptr<VqModelPolygon>& shapeBefore);
    OverrideMap::iterator nextOverrideAfterRemoval();

    int m_collisionType = kNoCollision;
    int m_destroyType = kDestroyNo;
    int m_wakeupMode = 0;
    int m_sleepMode = kNoSleep;
    float m_angularVelocity = 0.0f;
    CCPoint m_linearVelocity;
    bool m_linearMovement = false;
    bool m_asleep = false;
    float m_travelled = 0.0f;
    bool m_followsNode = false;
    bool m_spawning = false;
    float m_spawnCountdown = 0.0f;
    bool m_resetsCountdown = true;
    std::uint32_t m_sectionTag = 0;
    int m_objectType = 0;
    bool m_killed = false;
    OverrideMap m_overrideAnimations;
    OverrideMap::iterator m_currentAnimation = m_overrideAnimations.end();
    std::unordered_set<VqPAnimationObject*> m_adoptedNodes;
    std::unordered_set<VqPAnimationObject*> m_visualNodes;
    unsigned m_fixtureReplacements = 0;
    std::unique_ptr<VqSound> m_loopSound;
    std::list<Observer> m_observers;
    unsigned m_nextObserverSerial = 0;
    bool m_ownsBody = false;
};
