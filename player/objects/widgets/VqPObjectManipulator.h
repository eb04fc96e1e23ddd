// VqPObjectManipulator: the common base of the model-driven controls (joystick,
// accelerometer): the control's model and whether its style places absolutely.
#pragma once

#include "nodes/CCNode.h"

#include <memory>

class VqModelObjectManipulator;

class VqPObjectManipulator : public CCNode {
public:
    virtual void setModel(std::shared_ptr<VqModelObjectManipulator> model);
    virtual float getSensitivity() const;

    const std::shared_ptr<VqModelObjectManipulator>& model() const { return m_model; }
    bool isAbsolute() const { return m_isAbsolute; }

private:
    std::shared_ptr<VqModelObjectManipulator> m_model;
    bool m_isAbsolute = false;
};
