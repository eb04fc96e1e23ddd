// VqPObjectBackgroundLayer: a picture of the field's background, repeated as tiles
// along the layer's own (possibly rotated) axis so that it always spans the design
// area, drifting at its own speed and scrolled against the camera. The tiles stand in a
// parallax node that sends a tile leaving one end of the strip to the other end.
#pragma once

#include "objects/base/VqPObject.h"

#include "base/CCGeometry.h"

#include <memory>

class CCParallaxScrollNode;
class VqModelObjectBackground;

class VqPObjectBackgroundLayer : public VqPObject {
public:
    // Autoreleased; the caller adds it to the world layer.
    static VqPObjectBackgroundLayer* create(const std::shared_ptr<VqModelObjectBackground>& model);
    ~VqPObjectBackgroundLayer() override;

    // The distance from the model's position to the border of the design area along the
    // layer's axis, to the left (k < 0) or to the right; 0 when the axis crosses no border.
    static float edgeDistance(const VqModelObjectBackground& model, const CCSize& designSize, int k);

    // Drifts the tiles by "Speed" points per second.
    void update(float dt) override;
    // The field calls it each step with the sum of the camera step's components.
    void scrollWithCamera(float amount, float time);
    // Back to the position the layer was built at.
    void reset() override;

    CCParallaxScrollNode* parallaxNode() const { return m_parallaxNode; }
    const CCPoint& startPosition() const { return m_startPosition; }

private:
    explicit VqPObjectBackgroundLayer(const std::shared_ptr<VqModelObjectBackground>& model);
    void build(const VqModelObjectBackground& model);
    bool hasTiles() const;

    CCParallaxScrollNode* m_parallaxNode = nullptr;
    CCPoint m_startPosition;
};
