// VqPObjectAccelerometer: the tilt-sensor control of the player characters; one for the
// whole program, never on the stage. A screen holding an accelerometer model hands it
// the model; other screens hand it none, which switches it off. A desktop never reports
// a tilt, so only tests call didAccelerate.
#pragma once

#include "objects/widgets/VqPObjectManipulator.h"

#include "dispatch/CCAccelerometerDelegate.h"

class VqPObjectAccelerometer : public VqPObjectManipulator, public CCAccelerometerDelegate {
public:
    static VqPObjectAccelerometer* sharedInstance();
    static void destroySharedInstance();

    void didAccelerate(CCAcceleration* acceleration) override;

private:
    VqPObjectAccelerometer();
    ~VqPObjectAccelerometer() override;

    void move(double x, double y) const;
    static void lean(double x);
};
