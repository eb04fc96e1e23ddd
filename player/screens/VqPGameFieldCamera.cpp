/*
 * Moves the camera node each frame. update first scrolls along the gameplay direction at the game
 * speed. It then measures how far the target lies outside the frame at the new position, and lets
 * applyEdges block or kill at the edges it crosses. Last, it moves back by the camera smooth share
 * of what overshoot remains. refreshFrame turns the model's fractional frame into points, and
 * setScreenModel calls it. worldFrame and physicsViewRect both derive from m_frameRect and the
 * current position.
 */
#include "screens/VqPGameFieldCamera.h"

#include "catalogue/media/VqPhysicsScale.h"
#include "screens/VqGameplayValueRanges.h"
#include "screens/VqPGameplaySettings.h"
#include "services/VqAdController.h"
#include "services/VqPInputController.h"

#include "catalogue/screens/VqModelScreenScene.h"
#include "model/VqAttributeEnum.h"

#include "base/CCGeometry.h"
#include "director/CCDirector.h"

#include <algorithm>
#include <cmath>

namespace {

// Points the physics view reaches beyond the frame on every side.
constexpr float kPhysicsViewMargin = 10.0f;
// Points the frame reaches further down while no banner covers the bottom of the screen.
constexpr float kNoBannerMargin = -40.0f;
// The camera advances its game speed in points per 1/60 s.
constexpr float kFramesPerSecond = 60.0f;
// What a new world gives the two values: a frame over the whole window, and the share
// of the overshoot made up per frame.
constexpr CCRect kDefaultFrameFractions(0.0f, 0.0f, 1.0f, 1.0f);
// With a share of 0.2, a target 50 points outside the frame moves the camera 10 points in that
// frame.
constexpr float kDefaultCameraSmooth = 0.2f;

// These values are the indices passed to objectFrameState.
enum FrameEdge { kTopEdge = 0, kRightEdge = 1, kBottomEdge = 2, kLeftEdge = 3 };

// Which overshoot an edge answers: the axis and the side it lies on.
struct EdgeCheck {
    FrameEdge edge;
    bool vertical;
    float side; // +1 beyond the top or right, -1 beyond the bottom or left
};

// The order the edges are tested in.
constexpr EdgeCheck kEdgeChecks[] = {
    {kBottomEdge, true, -1.0f},
    {kRightEdge, false, 1.0f},
    {kTopEdge, true, 1.0f},
    {kLeftEdge, false, -1.0f},
};

} // namespace

VqPGameFieldCamera::VqPGameFieldCamera() : m_gameplaySettings(&VqPGameplaySettings::shared()) {}

VqPGameFieldCamera* VqPGameFieldCamera::create()
{
    auto* camera = new VqPGameFieldCamera();
    // Releasing drops the only reference, so the failed camera is freed.
    if (!camera->init()) {
        camera->release();
        return nullptr;
    }
    camera->autorelease();
    return camera;
}

void VqPGameFieldCamera::setScreenModel(std::shared_ptr<VqModelScreenScene> model)
{
    m_screenModel = std::move(model);
    refreshFrame();
}

void VqPGameFieldCamera::refreshFrame()
{
    if (!m_screenModel) {
        return;
    }
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    // Fractions (0, 0, 1, 1) on a 480 by 320 window give the frame (0, 0, 480, 320); a fraction of
    // 150 is first clamped to 100.
    const CCRect fractions = vqCheckedValue(m_screenModel->objectFrameRect(), kDefaultFrameFractions,
                                            kVqFrameFractionRange, {"Object Frame Rect", m_screenModel->name()});
    m_frameRect = CCRect(fractions.origin.x * window.width, fractions.origin.y * window.height,
                         fractions.size.width * window.width, fractions.size.height * window.height);
    // Resetting here keeps the camera from chasing a target set under the previous frame.
    m_targetPoint = CCPointZero;
    m_scrollStep = CCPointZero;
}

void VqPGameFieldCamera::takeModelCameraSmooth()
{
    if (m_screenModel) {
        m_cameraSmooth = vqCheckedValue(m_screenModel->cameraSmooth(), kDefaultCameraSmooth, kVqCameraSmoothRange,
                                        {"Camera Smooth", m_screenModel->name()});
    }
}

void VqPGameFieldCamera::setTargetPoint(float x, float y)
{
    // (0, 0) counts as no target, so a target placed exactly there keeps the previous point.
    if ((x == 0.0f && y == 0.0f) || !std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    m_targetPoint = CCPoint(x, y);
}

void VqPGameFieldCamera::update(float dt)
{
    const CCPoint start = getPosition();
    const CCPoint direction = m_gameplaySettings->gameplayDirection();
    // A game speed of 3 with dt of 1/60 advances 3 points.
    const float advance = m_gameplaySettings->gameSpeed() * dt * kFramesPerSecond;
    setPosition(CCPoint(start.x - direction.x * advance, start.y - direction.y * advance));

    // Inside the frame the overshoot is zero. With a target at x 500 and a frame that ends at 480,
    // it is (20, 0).
    CCPoint overshoot = m_targetPoint - clampToRect(m_targetPoint, worldFrame(getPosition()));
    if (m_screenModel) {
        const CCPoint pushBack = applyEdges(overshoot);
        if (pushBack.getLength() > 0.0f) {
            if (VqPInputController* input = VqPInputController::existingController()) {
                input->shiftCharacters(pushBack.x, pushBack.y, false);
            }
        }
        if (m_screenModel->alignCameraBorders()) {
            // The rotation comes after applyEdges, so the edges judge the unrotated overshoot.
            const float angle = m_gameplaySettings->gameplayAngle() * -kRadiansPerDegree;
            overshoot = ccpRotateByAngle(overshoot, CCPointZero, angle);
        }
    }
    const CCPoint scrolled = getPosition();
    // With a share of 0.2 and an overshoot of (20, 0), the camera moves 4 points left.
    setPosition(CCPoint(scrolled.x - m_cameraSmooth * overshoot.x, scrolled.y - m_cameraSmooth * overshoot.y));
    // The step covers both the scroll and the correction.
    m_scrollStep = start - getPosition();
}

CCRect VqPGameFieldCamera::worldFrame(const CCPoint& position) const
{
    // Without a banner, the frame's bottom drops by 40 points and its height grows by 40, so its
    // top stays where it was.
    const float margin = VqAdController::sharedInstance()->isBannerShowing() ? 0.0f : kNoBannerMargin;
    const CCPoint offset = CCDirector::sharedDirector()->getContentOffset();
    return CCRect(m_frameRect.origin.x - position.x - offset.x, m_frameRect.origin.y - position.y + margin - offset.y,
                  m_frameRect.size.width, m_frameRect.size.height - margin);
}

CCPoint VqPGameFieldCamera::applyEdges(CCPoint& overshoot) const
{
    CCPoint pushBack;
    for (const EdgeCheck& check : kEdgeChecks) {
        // This is a reference, so zeroing it changes the caller's overshoot.
        float& beyond = check.vertical ? overshoot.y : overshoot.x;
        // A bottom edge (side -1) with an overshoot y of -15 gives 15, so it is tested. Edges on
        // the other side, or with no overshoot, are skipped.
        if (beyond * check.side <= 0.0f) {
            continue;
        }
        switch (static_cast<VqObjectFrameEdgeState>(m_screenModel->objectFrameState(check.edge))) {
        case VqObjectFrameEdgeState::kBlockingEdge:
            (check.vertical ? pushBack.y : pushBack.x) -= beyond;
            beyond = 0.0f;
            break;
        case VqObjectFrameEdgeState::kKillingEdge:
            if (VqPInputController* input = VqPInputController::existingController()) {
                input->killAllCharacters();
            }
            // Nothing else fires, and the camera stays where the scroll put it.
            overshoot = CCPointZero;
            // Edges later in the order are not tested, and the push-back keeps whatever earlier
            // edges blocked.
            return pushBack;
        default:
            break;
        }
    }
    return pushBack;
}

b2AABB VqPGameFieldCamera::physicsViewRect() const
{
    const CCPoint& position = getPosition();
    const float left = m_frameRect.origin.x - position.x - kPhysicsViewMargin;
    const float bottom = m_frameRect.origin.y - position.y - kPhysicsViewMargin;
    b2AABB box;
    box.lowerBound.Set(left * kMetresPerPoint, bottom * kMetresPerPoint);
    // Twice the margin, because left and bottom were already moved out by one margin.
    box.upperBound.Set((left + m_frameRect.size.width + 2 * kPhysicsViewMargin) * kMetresPerPoint,
                       (bottom + m_frameRect.size.height + 2 * kPhysicsViewMargin) * kMetresPerPoint);
    return box;
}

CCPoint VqPGameFieldCamera::clampToRect(const CCPoint& point, const CCRect& rect)
{
    // For a rectangle whose minimum exceeds its maximum, the minimum wins.
    return {std::max(std::min(point.x, rect.getMaxX()), rect.getMinX()),
            std::max(std::min(point.y, rect.getMaxY()), rect.getMinY())};
}
