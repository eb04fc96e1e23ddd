// CCAccelerometer: holds the delegate that would receive readings. A desktop has no
// accelerometer, so no reading is ever delivered.
#pragma once

class CCAccelerometerDelegate;

class CCAccelerometer {
public:
    // Null for none. Not owned.
    void setDelegate(CCAccelerometerDelegate* delegate) { m_pDelegate = delegate; }
    CCAccelerometerDelegate* getDelegate() const { return m_pDelegate; }

private:
    CCAccelerometerDelegate* m_pDelegate = nullptr;
};
