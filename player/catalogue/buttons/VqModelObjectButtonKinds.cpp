/*
 * Defines the out-of-line parts of two button kinds. The sound toggle shows the inherited image
 * attributes under names for the sound's state. The switch presets its action.
 */
#include "catalogue/buttons/VqModelObjectButtonKinds.h"

const auto& VqModelObjectButtonSoundControl::attributeTable()
{
    static const VqAttributeTable table{
        vqRenamed(&VqModelObjectButtonSoundControl::m_image, "Sound is ON"),
        vqRenamed(&VqModelObjectButtonSoundControl::m_imageSelected, "Sound is OFF"),
    };
    return table;
}

VqModelObjectButtonSoundControl::VqModelObjectButtonSoundControl(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectButtonSoundControl::VqModelObjectButtonSoundControl(const VqModelObjectButtonSoundControl& source)
    : VqModelClass(source)
{
    attributeTable().bind(*this);
}

VqModelObjectButtonSwitch::VqModelObjectButtonSwitch(const std::string& name) : VqModelClass(name)
{
    // m_action is dereferenced unchecked, so the plain button's constructor must already have set
    // it.
    m_action->setValue("kInputControllerActionButton", true);
}
