// VqPObjectAccelerometer: the tilt-sensor control of the player characters; one for the
// whole program. A screen holding an accelerometer model hands it the model; menus hand
// it none. A desktop never reports a tilt.
#pragma once

#include "base/CCObject.h"

#include <memory>

class VqModelObjectAccelerometer;

class VqPObjectAccelerometer : public CCObject {
public:
    static VqPObjectAccelerometer* sharedInstance();
    static void destroySharedInstance();

    void setModel(std::shared_ptr<VqModelObjectAccelerometer> model);
    const std::shared_ptr<VqModelObjectAccelerometer>& model() const { return m_model; }

private:
    std::shared_ptr<VqModelObjectAccelerometer> m_model;
};
