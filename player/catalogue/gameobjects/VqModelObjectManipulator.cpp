/*
 * Sets up a manipulator with two attributes, sensitivity and control style, and an accelerometer
 * subclass that adds control type and active axes. Each class keeps its own static attribute
 * table. Each runs create on that table when built by name and bind when copied.
 */
#include "catalogue/gameobjects/VqModelObjectManipulator.h"

const auto& VqModelObjectManipulator::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectManipulator::m_sensitivity, "Sensitivity"),
        vqAttribute(&VqModelObjectManipulator::m_controlStyle, "Control Style"),
    };
    return table;
}

VqModelObjectManipulator::VqModelObjectManipulator(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectManipulator::VqModelObjectManipulator(const VqModelObjectManipulator& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

// This table lists only the accelerometer's own two attributes; the manipulator's attributes are
// in the other table.
const auto& VqModelObjectAccelerometer::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectAccelerometer::m_controlType, "Control Type"),
        vqAttribute(&VqModelObjectAccelerometer::m_activeAxes, "Active Axes"),
    };
    return table;
}

VqModelObjectAccelerometer::VqModelObjectAccelerometer(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectAccelerometer::VqModelObjectAccelerometer(const VqModelObjectAccelerometer& source)
    : VqModelClass(source)
{
    attributeTable().bind(*this);
}
