// VqModelShapedObject: the placed game-field objects that carry a small square outline
// of their own instead of their asset's (gatekeepers, logic, mirrors, screen jumps,
// particles, teleports, trails, lights). The outline is a centred box made with the
// model, never packed; the editor shows each such object as a 60 by 60 marker.
#pragma once

#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/media/VqModelPolygon.h"

#include "base/CCGeometry.h"

#include <memory>
#include <string>

class VqModelShapedObject : public VqModelObjectAsset {
public:
    static constexpr CCSize kMarkerSize{60.0f, 60.0f};

    std::shared_ptr<VqModelPolygon> collisionShape() const override { return m_shape; }
    CCSize contentSize(float) const override { return kMarkerSize; }

protected:
    // How a copy comes by its outline: a new box of the same side, or the source's.
    enum class CopiedShape { fresh, shared };

    // `side`: the box's width and height in points.
    VqModelShapedObject(const std::string& name, float side);
    VqModelShapedObject(const VqModelShapedObject& source, CopiedShape copied = CopiedShape::fresh);

private:
    static std::shared_ptr<VqModelPolygon> centredBox(float side);

    float m_side;
    std::shared_ptr<VqModelPolygon> m_shape;
};
