/*
 * Gives each shaped object a square outline polygon of a set side, made when it is built; a copy
 * either shares the source's polygon or makes a new box of the same side.
 */
#include "catalogue/fieldobjects/VqModelShapedObject.h"

VqModelShapedObject::VqModelShapedObject(const std::string& name, float side)
    : VqModelObjectAsset(name), m_side(side), m_shape(centredBox(side))
{
}

VqModelShapedObject::VqModelShapedObject(const VqModelShapedObject& source, CopiedShape copied)
    : VqModelObjectAsset(source),
      m_side(source.m_side),
      m_shape(copied == CopiedShape::shared ? source.m_shape : centredBox(source.m_side))
{
}

std::shared_ptr<VqModelPolygon> VqModelShapedObject::centredBox(float side)
{
    auto box = makeModel<VqModelPolygon>();
    // The box is side by side with a zero offset.
    box->setBox(CCSize(side, side), CCPoint(0.0f, 0.0f), false);
    return box;
}
