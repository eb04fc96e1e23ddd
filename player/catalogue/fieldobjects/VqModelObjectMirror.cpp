#include "catalogue/fieldobjects/VqModelObjectMirror.h"

#include <algorithm>
#include <cmath>

namespace {

// A NaN would pass both bounds and, never equal to the stored value, set (and notify)
// again for ever.
float mirrorScale(float value)
{
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, VqModelObjectMirror::kMaximumScale);
}

} // namespace

const auto& VqModelObjectMirror::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectMirror::m_color, "Color", ccColor4F{255.0f, 255.0f, 255.0f, 255.0f}),
    };
    return table;
}

VqModelObjectMirror::VqModelObjectMirror(const std::string& name) : VqModelClass(name, 10.0f)
{
    attributeTable().create(*this);
}

VqModelObjectMirror::VqModelObjectMirror(const VqModelObjectMirror& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

void VqModelObjectMirror::attributeChanged(VqBaseAttribute* attribute, int)
{
    if (!attribute || attribute != m_scale) {
        return;
    }
    const CCPoint scale = m_scale->value();
    m_scale->setValue(CCPoint(mirrorScale(scale.x), mirrorScale(scale.y)), false);
}
