// VqPGameFieldCamera: the game field's camera node. Every run-time object of the field
// is its child (objects recognise it as the top of their chain of holders), so moving
// this node scrolls the world on screen. Each frame it advances along the gameplay
// direction at the game speed, then keeps its target (the characters' centre) inside the
// object frame of the field's model: an edge may let the camera follow, block the
// characters (they are pushed back inside) or kill them. Depends on the gameplay
// settings, the shared input controller and the ad front end's banner. Main thread only.
#pragma once

#include "nodes/CCNode.h"

#include "base/CCGeometry.h"

#include <box2d/b2_collision.h>

#include <memory>

class VqModelScreenScene;
class VqPGameplaySettings;

class VqPGameFieldCamera : public CCNode {
public:
    // Public for tests that hold objects under a bare camera; the field uses create().
    VqPGameFieldCamera();
    // A new initialised camera, autoreleased; none when init fails.
    static VqPGameFieldCamera* create();

    // Keeps the field's model and takes its object frame.
    void setScreenModel(std::shared_ptr<VqModelScreenScene> model);
    // The model's object frame (fractions of the window, held to their range) in points;
    // the target and the scroll step back to zero. Nothing without a model.
    void refreshFrame();
    // The point kept inside the frame; (0, 0) and points that are not finite keep the
    // previous target.
    void setTargetPoint(float x, float y);
    void setTargetRect(const CCRect& rect) { m_targetRect = rect; }
    // Share of the frame overshoot made up per update: 1 catches up at once.
    void setCameraSmooth(float share) { m_cameraSmooth = share; }
    // The model's "Camera Smooth", held to the shares at which the camera settles on its
    // target. Nothing without a model.
    void takeModelCameraSmooth();

    // One camera step; the field calls it once a frame with 1/60 s.
    void update(float dt) override;

    const CCPoint& targetPoint() const { return m_targetPoint; }
    const CCRect& targetRect() const { return m_targetRect; }
    const CCRect& frameRect() const { return m_frameRect; }
    float cameraSmooth() const { return m_cameraSmooth; }
    // The position before the latest update minus the position after it.
    const CCPoint& scrollStep() const { return m_scrollStep; }
    // The frame in the camera's own coordinates, 10 points wider on every side, in
    // physics metres.
    b2AABB physicsViewRect() const;
    // `point` with each coordinate clamped to the maximum of `rect`, then to its minimum.
    static CCPoint clampToRect(const CCPoint& point, const CCRect& rect);

private:
    // The frame in world coordinates at the camera position `position`.
    CCRect worldFrame(const CCPoint& position) const;
    // Applies the frame edges to `overshoot`: a blocking edge takes its share out and
    // adds it to the push-back it returns, a deadly edge kills and takes it all.
    CCPoint applyEdges(CCPoint& overshoot) const;

    CCPoint m_targetPoint;
    CCRect m_targetRect;
    CCRect m_frameRect;
    CCPoint m_scrollStep;
    std::shared_ptr<VqModelScreenScene> m_screenModel;
    VqPGameplaySettings* m_gameplaySettings;
    float m_cameraSmooth = 1.0f;
};
