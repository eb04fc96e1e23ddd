// VqModelObjectMirror: a water-like surface that shows the world mirrored below it,
// tinted by "Color" (components 0 to 255). Its scale stays within [0, 40.96] per axis.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/fieldobjects/VqModelShapedObject.h"
#include "model/VqAttributeColor.h"

#include <string>

class VqModelObjectMirror : public VqModelClass<VqModelObjectMirror, VqModelShapedObject> {
public:
    static constexpr float kMaximumScale = 40.96f;

    static constexpr const char kClassName[] = "VqModelObjectMirror";

    explicit VqModelObjectMirror(const std::string& name = "Mirror");
    VqModelObjectMirror(const VqModelObjectMirror& source);

    // Keeps "Scale" in range (a NaN axis becomes 0); other changes are not passed on.
    void attributeChanged(VqBaseAttribute* attribute, int kind) override;

    const ccColor4F& color() const { return attributeValue(m_color); }

private:
    static const auto& attributeTable();

    VqAttributeColor* m_color = nullptr;
};
