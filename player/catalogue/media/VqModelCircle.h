// VqModelCircle: a round physics outline, held as two points: the centre (point 0) and
// a point on the rim (point 1). Its point edits keep that pair whole.
#pragma once

#include "catalogue/media/VqModelPolygon.h"

#include <string>

class VqModelCircle : public VqModelClass<VqModelCircle, VqModelPolygon> {
public:
    static constexpr const char kClassName[] = "VqModelCircle";
    // Editor points; the radius of a circle made without a size.
    static constexpr float kDefaultRadius = 30.0f;

    explicit VqModelCircle(const std::string& name = "") : VqModelClass(name) {}
    VqModelCircle(const VqModelCircle& source) = default;

    // Only while fewer than two points are held.
    void addPoint(const CCPoint& point, bool silent) override;
    // Ignores its arguments: an empty circle gets the centre (0, 0) and the rim (30, 0).
    void insertPoint(unsigned index, const CCPoint& point, bool silent) override;
    // Removes both points, whatever the index.
    void removePoint(unsigned index, bool silent) override;
    // Moving the centre moves the rim by the same offset.
    void setPoint(unsigned index, const CCPoint& point, bool silent) override;
    bool isConvex() const override { return true; }
    // Centre -origin, radius (width + height) / 5, or 30 without a size.
    void setBox(const CCSize& size, const CCPoint& origin, bool silent) override;

    // Editor points from the centre to the rim; 0 with fewer than two points.
    float radius() const;
};
