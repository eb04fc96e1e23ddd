#include "objects/widgets/VqPObjectAccelerometer.h"

#include "catalogue/gameobjects/VqModelObjectManipulator.h"

// Contract stubs: the accelerometer control is being built.

VqPObjectAccelerometer* VqPObjectAccelerometer::sharedInstance()
{
    return nullptr;
}

void VqPObjectAccelerometer::destroySharedInstance() {}

void VqPObjectAccelerometer::setModel(std::shared_ptr<VqModelObjectAccelerometer> model)
{
    m_model = std::move(model);
}
