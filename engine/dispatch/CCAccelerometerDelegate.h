// CCAccelerometerDelegate and CCAcceleration: accelerometer readings in g.
#pragma once

struct CCAcceleration {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // Seconds.
    double timestamp = 0.0;
};

class CCAccelerometerDelegate {
public:
    virtual ~CCAccelerometerDelegate() = default;
    virtual void didAccelerate(CCAcceleration* acceleration) = 0;
};
