// CCAccelerometer: holds the delegate that would receive readings. A desktop has no
// accelerometer, so no reading is ever delivered.
#pragma once

class CCAccelerometerDelegate;

class CCAccelerometer {
public:
    // Null for none. Not owned.
    void setDelegate(CCAccelerometerDelegate* delegate) { m_delegate = delegate; }
    CCAccelerometerDelegate* getDelegate() const { return m_delegate; }

private:
    CCAccelerometerDelegate* m_delegate = nullptr;
};
