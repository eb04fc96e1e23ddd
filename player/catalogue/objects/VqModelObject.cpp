/*
 * Gives every placed object its placement values: table-built attributes for position, rotation,
 * scale, opacity, depth and visibility. Each of these is read as the stored value plus the
 * keyframe offset of one state at one time. screenPosition moves coordinates near an edge of the
 * design size to the same distance from the visible area's matching edge. A few free functions
 * find objects among a model's children, its parents or the controller's registered models.
 */
#include "catalogue/objects/VqModelObject.h"

#include "catalogue/settings/VqModelGeneralSettings.h"
#include "catalogue/media/VqModelSpriteContainer.h"
#include "model/VqModelController.h"

#include "director/CCDirector.h"


namespace {

// The attribute's value plus its curve offset of `state` at `time`; the plain value
// when a copy lost the attribute.
template <class A>
auto keyframed(const A* attribute, float time, int state)
{
    // decltype does not evaluate attribute->value(), so a null attribute is not dereferenced; it
    // yields a value-initialised result, such as a zero point.
    return attribute ? attribute->value() + attribute->valueAtFrame(time, state) : decltype(attribute->value()){};
}

// One axis of screenPosition: coordinates in the outer 30% of the design size keep
// their distance to the nearer edge of the visible area.
float anchoredToEdge(float coordinate, float designExtent, float visibleExtent, float visibleOrigin)
{
    // The comparisons run in double against the 0.7 and 0.3 fractions of the design extent.
    const double value = coordinate;
    if (value > designExtent * 0.7) {
        // Design width 1136, visible width 1000, origin 68: x = 1100 lies 36 from the design's
        // right edge and becomes 1068 - 36 = 1032.
        return visibleExtent + visibleOrigin - (designExtent - coordinate);
    }
    if (designExtent * 0.3 > value) {
        // Near the low edge only the visible origin is added, so with origin 68, x = 100 becomes
        // 168.
        return coordinate + visibleOrigin;
    }
    // The middle 40% of the design extent is left unchanged.
    return coordinate;
}

} // namespace

const auto& VqModelObject::attributeTable()
{
    // Scale defaults to (1, 1) and Opacity to 1; the other attributes take the table's defaults.
    static const VqAttributeTable table{
        vqAttribute(&VqModelObject::m_position, "Position"),
        vqAttribute(&VqModelObject::m_rotation, "Rotation"),
        vqAttribute(&VqModelObject::m_scale, "Scale", CCPoint(1.0f, 1.0f)),
        vqAttribute(&VqModelObject::m_opacity, "Opacity", 1.0f),
        vqAttribute(&VqModelObject::m_zDepth, "Z Depth"),
        vqAttribute(&VqModelObject::m_hidden, "Hidden"),
    };
    return table;
}

VqModelObject::VqModelObject(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObject::VqModelObject(const VqModelObject& source) : VqModelClass(source)
{
    // A copy binds the members to its copied attributes instead of creating new ones.
    attributeTable().bind(*this);
}

CCSize VqModelObject::contentSize(float time) const
{
    const auto container = spriteContainer();
    // An object that no container shows answers kDefaultContentSize, 100 by 100.
    return container ? container->frameSizeAt(time) : kDefaultContentSize;
}

CCPoint VqModelObject::position(float time, int state) const
{
    return keyframed(m_position, time, state);
}

float VqModelObject::rotation(float time, int state) const
{
    return keyframed(m_rotation, time, state);
}

CCPoint VqModelObject::scale(float time, int state) const
{
    return keyframed(m_scale, time, state);
}

float VqModelObject::opacity(float time, int state) const
{
    return keyframed(m_opacity, time, state);
}

CCPoint VqModelObject::screenPosition(float time, int state) const
{
    const CCPoint placed = position(time, state);
    CCDirector* director = CCDirector::sharedDirector();
    const CCSize visibleSize = director->getVisibleSize();
    const CCPoint visibleOrigin = director->getVisibleOrigin();
    // An orientation of 1 selects the wide design size of 1136 by 640; any other value selects 640
    // by 1136.
    const bool landscape = VqModelGeneralSettings::sharedInstance()->orientation() == 1;
    const CCSize design = landscape ? CCSize(1136.0f, 640.0f) : CCSize(640.0f, 1136.0f);
    return {anchoredToEdge(placed.x, design.width, visibleSize.width, visibleOrigin.x),
            anchoredToEdge(placed.y, design.height, visibleSize.height, visibleOrigin.y)};
}

const CCPoint& VqModelObject::positionVariableValue() const
{
    // A static lets the returned reference stay valid when there is no attribute.
    static const CCPoint kNone;
    return m_position ? m_position->variableValue() : kNone;
}

CCPoint VqModelObject::randomPosition() const
{
    return m_position ? m_position->randomValue() : CCPoint();
}

float VqModelObject::randomRotation() const
{
    return m_rotation ? m_rotation->randomValue() : 0.0f;
}

void VqModelObject::setPosition(const CCPoint& position)
{
    if (m_position) {
        m_position->setValue(position, false);
    }
}

void VqModelObject::setScale(const CCPoint& scale)
{
    if (m_scale) {
        m_scale->setValue(scale, false);
    }
}

void VqModelObject::setZDepth(int depth)
{
    if (m_zDepth) {
        m_zDepth->setValue(depth);
    }
}

std::shared_ptr<VqModelObject> firstObjectChild(const VqModel& model)
{
    // The loop walks its own copy of the children list and returns the first child that casts to
    // an object.
    for (const auto& child : std::vector<std::shared_ptr<VqModel>>(model.children())) {
        if (auto object = castToModelObject(child)) {
            return object;
        }
    }
    return nullptr;
}

std::shared_ptr<VqModelObject> getModelObject(unsigned id)
{
    return castToModelObject(VqModelController::sharedInstance()->getModel(id));
}

// Parents are tried in parents() order; the first that is an object wins.
std::shared_ptr<VqModelObject> VqModel::firstParentObject() const
{
    for (const auto& parent : parents()) {
        if (auto object = castToModelObject(parent)) {
            return object;
        }
    }
    return nullptr;
}
