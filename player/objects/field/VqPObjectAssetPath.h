// VqPObjectAssetPath: a path of the game field. Each frame it takes over the objects
// that come within its search radius (gravity off, their own movement disabled, flag
// 0x200) and steers their bodies from point to point by velocity; at the last point it
// lets them go, starts them again at its origin, or sends them back, by play mode. It
// has no body and no image of its own.
#pragma once

#include "objects/base/VqPObjectAsset.h"

#include <vector>

class VqModelObjectPath;

// One object the path steers.
struct VqPathFollower {
    // Retained while followed, so a release never reaches a freed object.
    VqPObjectAsset* object = nullptr;
    // The next point to aim at.
    int pointIndex = 0;
    // Where the object is steered now, in points.
    CCPoint target;
    // +1 forwards along the points, -1 backwards.
    int direction = 1;
};

class VqPObjectAssetPath : public VqPObjectAsset {
public:
    enum PlayMode : int { kSingle = 0, kLoop = 1, kPingPong = 2 };
    enum AffectedAsset : int { kAll = 0, kCharacters = 1, kAssets = 2 };

    explicit VqPObjectAssetPath(std::shared_ptr<VqModel> model);
    // Lets go of the objects still followed: no object keeps a path that is gone.
    ~VqPObjectAssetPath() override;

    // Only while movement is enabled and the path stands in a world layer.
    void update(float dt) override;
    void cleanup() override;
    // Dying lets every follower go.
    void setState(int state) override;
    // A 40-point square round the origin united with a 10-point square per point.
    CCRect boundingRect() override;

    void attachObjectsInRange(CCArray* children);
    void attachObject(VqPObjectAsset* object);
    // The path position plus point `index`; the position itself for any index out of
    // range (-1 included).
    CCPoint pointAt(int index) const;
    void moveFollowers();
    // Removal observer: the finished object leaves the followers; nothing is restored.
    void onFollowerFinished(VqPObjectAsset* object, VqPObject* other);

    const std::vector<VqPathFollower>& followers() const { return m_followers; }
    int playMode() const { return m_playMode; }
    int affectedAsset() const { return m_affectedAsset; }
    bool isApproaching() const { return m_approaching; }
    int objectAssetId() const { return m_objectAssetId; }

private:
    const VqModelObjectPath& pathModel() const;
    bool isEligible(VqPObjectAsset* object) const;
    // Steers one entry; true when it is to be released.
    bool steer(VqPathFollower& follower);
    // Arrival at the target: the next target, or the play mode's end; true to release.
    bool arrive(VqPathFollower& follower);
    void turnToTravel(const VqPathFollower& follower, const CCPoint& steering) const;
    std::vector<VqPathFollower>::iterator findFollower(const VqPObjectAsset* object);
    void releaseFollower(VqPObjectAsset* object);
    void releaseAll();

    std::vector<VqPathFollower> m_followers;
    int m_playMode = kSingle;
    int m_affectedAsset = kAll;
    bool m_approaching = true;
    int m_objectAssetId = 0;
};
