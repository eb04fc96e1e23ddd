#include "objects/widgets/VqPObjectAccelerometer.h"

#include "catalogue/gameobjects/VqModelObjectManipulator.h"

namespace {

VqPObjectAccelerometer*& sharedAccelerometer()
{
    static VqPObjectAccelerometer* accelerometer = nullptr;
    return accelerometer;
}

} // namespace

VqPObjectAccelerometer* VqPObjectAccelerometer::sharedInstance()
{
    VqPObjectAccelerometer*& accelerometer = sharedAccelerometer();
    if (accelerometer == nullptr) {
        accelerometer = new VqPObjectAccelerometer();
    }
    return accelerometer;
}

void VqPObjectAccelerometer::destroySharedInstance()
{
    VqPObjectAccelerometer*& accelerometer = sharedAccelerometer();
    if (accelerometer != nullptr) {
        accelerometer->release();
        accelerometer = nullptr;
    }
}

void VqPObjectAccelerometer::setModel(std::shared_ptr<VqModelObjectAccelerometer> model)
{
    m_model = std::move(model);
}
