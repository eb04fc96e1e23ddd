#include "objects/widgets/VqPObjectManipulator.h"

#include "catalogue/gameobjects/VqModelObjectManipulator.h"

void VqPObjectManipulator::setModel(std::shared_ptr<VqModelObjectManipulator> model)
{
    m_model = std::move(model);
    // Only the exact style "kControlStyleAbsolute" counts as absolute; no model means relative.
    m_isAbsolute = m_model && m_model->controlStyle() == "kControlStyleAbsolute";
}

float VqPObjectManipulator::getSensitivity() const
{
    // Without a model the control reports no sensitivity.
    return m_model ? m_model->sensitivity() : 0.0f;
}
