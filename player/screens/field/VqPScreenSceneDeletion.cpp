// The game field's deletion test: an object that lies wholly beyond the bottom, back or
// top edge of a box around the view (widened by the deletion thresholds and turned with
// the gameplay direction) is finished, and the step removes it. The front edge is never
// tested: objects ahead are still to come.
#include "screens/VqPScreenScene.h"

#include "objects/base/VqPObject.h"

#include "screens/VqPGameFieldCamera.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqVisibleOrigin.h"

#include "base/CCGeometry.h"
#include "director/CCDirector.h"

#include <array>
#include <cmath>

namespace {

constexpr double kHalfPi = 1.5707963267948966;
// A threshold of -1 turns its edges off; these only shape the box then.
constexpr float kThresholdOff = -1.0f;
constexpr float kSidesWhenOff = 550.0f;
constexpr float kBackWhenOff = 300.0f;
// A point has no extent for the line test to cross: every object counts at least this.
constexpr float kMinimumExtent = 1.0f;

using Corners = std::array<CCPoint, 4>;

bool carriesUncollectedPowerup(const CCNode& node)
{
    for (unsigned int i = 0; i < node.getChildrenCount(); ++i) {
        const auto* child = dynamic_cast<const VqPObject*>(node.getChildren()->objectAtIndex(i));
        if (child != nullptr && child->typeFlags() == kVqTypePowerup && child->state() == kVqStateMoving) {
            return true;
        }
    }
    return false;
}

bool isExempt(const VqPObject& object)
{
    const int flags = object.typeFlags();
    const int state = object.state();
    return flags == kVqTypeBackgroundLayer || (flags == kVqTypeCharacter && state != kVqStateDying) ||
           state == kVqStateFinished || flags == kVqTypeTextLabel ||
           (flags == kVqTypePowerup && state == kVqStateMoving) || flags == kVqTypeGroup ||
           carriesUncollectedPowerup(object);
}

// The box around the window turned by `turn` radians about its centre, in screen space:
// K0..K3 = (maxX, minY), (minX, minY), (minX, maxY), (maxX, maxY) before the turn.
Corners deletionBox(float turn, float back, float sides)
{
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const CCPoint centre(window.width * 0.5f, window.height * 0.5f);
    const auto hx = static_cast<float>(static_cast<double>(back) + window.width * 0.5);
    const auto hy = static_cast<float>(static_cast<double>(sides) + window.height * 0.5);
    const Corners raw{CCPoint(centre.x + hx, centre.y - hy), CCPoint(centre.x - hx, centre.y - hy),
                      CCPoint(centre.x - hx, centre.y + hy), CCPoint(centre.x + hx, centre.y + hy)};
    CCPoint low = ccpRotateByAngle(raw[0], centre, turn);
    CCPoint high = low;
    for (const CCPoint& corner : raw) {
        const CCPoint turned = ccpRotateByAngle(corner, centre, turn);
        low = CCPoint(std::fmin(low.x, turned.x), std::fmin(low.y, turned.y));
        high = CCPoint(std::fmax(high.x, turned.x), std::fmax(high.y, turned.y));
    }
    const Corners bounds{CCPoint(high.x, low.y), low, CCPoint(low.x, high.y), high};
    Corners box;
    for (std::size_t i = 0; i < box.size(); ++i) {
        box[i] = ccpRotateByAngle(bounds[i], centre, turn);
    }
    return box;
}

} // namespace

void VqPScreenScene::deletionTest(VqPObject* object)
{
    if (object == nullptr || m_worldLayer == nullptr || isExempt(*object)) {
        return;
    }
    const VqPGameplaySettings& settings = *m_gameplaySettings;
    const float turn = -settings.gameplayAngle() * kRadiansPerDegree;
    const bool sidesOn = settings.sidesDeletionThreshold() != kThresholdOff;
    const bool backOn = settings.backDeletionThreshold() != kThresholdOff;
    Corners box = deletionBox(turn, backOn ? settings.backDeletionThreshold() : kBackWhenOff,
                              sidesOn ? settings.sidesDeletionThreshold() : kSidesWhenOff);
    const CCPoint shift = m_worldLayer->getPosition() + visibleOrigin();
    for (CCPoint& corner : box) {
        corner = corner - shift;
    }
    const CCRect rect = object->boundingRect();
    const CCPoint middle(rect.getMidX(), rect.getMidY());
    const float width = std::fmax(rect.size.width, kMinimumExtent);
    const float height = std::fmax(rect.size.height, kMinimumExtent);
    for (int edge = 0; edge < 3; ++edge) {
        if (!(edge == 1 ? backOn : sidesOn)) {
            continue;
        }
        const auto angle = static_cast<float>((turn - kHalfPi) - edge * kHalfPi);
        const CCPoint half(std::cos(angle) * width * 0.5f, std::sin(angle) * height * 0.5f);
        float s = -1.0f;
        float t = -1.0f;
        if (ccpLineIntersect(middle + half, middle - half, box[edge], box[edge + 1], &s, &t) && s > 1.0f) {
            object->setState(kVqStateFinished);
            return;
        }
    }
}
