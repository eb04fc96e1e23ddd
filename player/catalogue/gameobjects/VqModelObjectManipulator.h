// VqModelObjectManipulator: a control object that moves the game by the player's
// input ("Sensitivity", "Control Style": "kControlStyleAbsolute" or relative), and the
// accelerometer, which steers by tilting the device ("Control Type": "kControlTypeMove"
// or rotate; "Active Axes": "kActiveAxeX", "kActiveAxeY").
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/objects/VqModelObject.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"

#include <string>

class VqModelObjectManipulator : public VqModelClass<VqModelObjectManipulator, VqModelObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectManipulator";

    explicit VqModelObjectManipulator(const std::string& name = "");
    VqModelObjectManipulator(const VqModelObjectManipulator& source);

    float sensitivity() const { return attributeValue(m_sensitivity); }
    const std::string& controlStyle() const { return attributeValue(m_controlStyle); }

private:
    static const auto& attributeTable();

    VqAttributeFloat* m_sensitivity = nullptr;
    VqAttributeStringList* m_controlStyle = nullptr;
};

class VqModelObjectAccelerometer : public VqModelClass<VqModelObjectAccelerometer, VqModelObjectManipulator> {
public:
    static constexpr const char kClassName[] = "VqModelObjectAccelerometer";

    explicit VqModelObjectAccelerometer(const std::string& name = "");
    VqModelObjectAccelerometer(const VqModelObjectAccelerometer& source);

    // 60 by 60 whatever the time.
    CCSize contentSize(float) const override { return {60.0f, 60.0f}; }
    const std::string& controlType() const { return attributeValue(m_controlType); }
    const std::string& activeAxes() const { return attributeValue(m_activeAxes); }

private:
    static const auto& attributeTable();

    VqAttributeStringList* m_controlType = nullptr;
    VqAttributeStringList* m_activeAxes = nullptr;
};
