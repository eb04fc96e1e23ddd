// VqPObjectAsset: a scene object built from an asset placement (characters, units,
// power-ups, mirrors). It owns its Box2D body, which carries it as user data, and
// destroys the body with itself. Units that spawn copies on a game action start and
// stop spawning through setSpawning, which the input controller calls while the action
// is held.
#pragma once

#include "objects/base/VqPObject.h"

#include <cstdint>

class b2World;

class VqPObjectAsset : public VqPObject {
public:
    // The run-time object of a placed object model, autoreleased: a character (added to
    // the shared input controller) when its asset has a usable collision shape, a
    // power-up, a mirror, or a plain asset object for other asset placements; none for
    // any other model, and for a character without a usable shape.
    static VqPObjectAsset* create(const std::shared_ptr<VqModel>& model);
    ~VqPObjectAsset() override;

    // Builds a static body at the node's place (points × 0.05) with one fixture of the
    // model's collision shape at the node's scale; no body at a zero scale, without a
    // usable shape, or, with `onlyWhenNeeded`, for a linear mover that never collides.
    virtual void createPhysicsBody(b2World* world, bool onlyWhenNeeded);
    // While true, a spawner unit makes copies at its own pace.
    virtual void setSpawning(bool spawning);
    bool isSpawning() const { return m_spawning; }

    void setSectionId(std::uint32_t id) { m_sectionId = id; }
    std::uint32_t sectionId() const { return m_sectionId; }
    // When set, the body is moved to the node's place each update.
    void setFollowsNode(bool follows) { m_followsNode = follows; }
    bool followsNode() const { return m_followsNode; }
    bool isLinearMovement() const { return m_linearMovement; }
    const CCPoint& linearVelocity() const { return m_linearVelocity; }
    float angularVelocity() const { return m_angularVelocity; }
    // 0 "kNoCollision" (sensor fixtures), 1 "kCharacterCollision".
    int collisionType() const { return m_collisionType; }
    int destroyType() const { return m_destroyType; }

    // Signed distance ahead of the character along the gameplay direction; 0 until
    // objects move by distance.
    float distanceAheadOfCharacter() const { return 0.0f; }
    // The looping sound's volume by distance; objects have no looping sound yet.
    void updateLoopSound(float) {}

protected:
    explicit VqPObjectAsset(std::shared_ptr<VqModel> model);

    void setCollisionType(int type) { m_collisionType = type; }

private:
    // Position, rotation and scale of the model; non-finite values keep the node's own.
    void placeFromModel();
    bool needsNoBody() const;

    bool m_spawning = false;
    bool m_ownsBody = false;
    std::uint32_t m_sectionId = 0;
    bool m_followsNode = false;
    bool m_linearMovement = false;
    CCPoint m_linearVelocity;
    float m_angularVelocity = 0.0f;
    int m_collisionType = 0;
    int m_destroyType = 0;
};
