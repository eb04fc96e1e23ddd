/*
 * Copies a model's keyframed transform onto a node and turns model opacities into colour bytes for
 * the children of a chosen kind.
 */
#include "objects/widgets/VqWidgetPlacement.h"

#include "catalogue/objects/VqModelObject.h"

#include "base/CCArray.h"
#include "nodes/CCNodeRGBA.h"
#include "sprites/CCSprite.h"

#include <algorithm>
#include <cmath>

void placeFromModel(CCNode& node, const VqModelObject& model, float time, int key, bool stickToEdge)
{
    node.setPosition(stickToEdge ? model.screenPosition(time, key) : model.position(time, key));
    node.setRotation(model.rotation(time, key));
    const CCPoint scale = model.scale(time, key);
    // Applied per axis, so keyframes with unequal scales stretch the node.
    node.setScaleX(scale.x);
    node.setScaleY(scale.y);
}

unsigned char opacityByte(float opacity)
{
    // Shown fully, as the default is: a damaged file must not hide a widget or a layer.
    if (std::isnan(opacity)) {
        return 255;
    }
    // 0.5 gives 127 after truncation; 1.5 clamps to 255 and -0.2 to 0.
    return static_cast<unsigned char>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f);
}

namespace {

template <class Child>
void setOpacityOf(CCNode& node, float opacity)
{
    const unsigned char byte = opacityByte(opacity);
    for (CCObject* child : *node.getChildren()) {
        // Children not of that kind keep their opacity; the byte is computed once for all of them.
        if (auto* target = dynamic_cast<Child*>(child)) {
            target->setOpacity(byte);
        }
    }
}

} // namespace

void setChildrenOpacity(CCNode& node, float opacity)
{
    setOpacityOf<CCRGBAProtocol>(node, opacity);
}

void setSpritesOpacity(CCNode& node, float opacity)
{
    setOpacityOf<CCSprite>(node, opacity);
}
