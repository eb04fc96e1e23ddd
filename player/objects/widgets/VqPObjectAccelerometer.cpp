/*
 * Keeps the single tilt control in a function-local static pointer. The constructor stores itself
 * there and becomes the director's accelerometer delegate; the destructor undoes both.
 * didAccelerate sends each reading on its model either to move, which steers by direction or by
 * absolute point, or to lean, which turns the characters.
 */
#include "objects/widgets/VqPObjectAccelerometer.h"

#include "catalogue/gameobjects/VqModelObjectManipulator.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "services/VqPInputController.h"

#include "director/CCDirector.h"
#include "dispatch/CCAccelerometer.h"

#include <algorithm>
#include <cmath>

namespace {

VqPObjectAccelerometer*& sharedAccelerometer()
{
    // The constructor sets this pointer and the destructor clears it, so sharedInstance makes a
    // new instance after the old one is gone.
    static VqPObjectAccelerometer* accelerometer = nullptr;
    return accelerometer;
}

} // namespace

VqPObjectAccelerometer::VqPObjectAccelerometer()
{
    sharedAccelerometer() = this;
    CCDirector::sharedDirector()->getAccelerometer()->setDelegate(this);
}

// Only a director that still exists is told: this may run after the director is gone,
// and asking for the shared one would make a new one.
VqPObjectAccelerometer::~VqPObjectAccelerometer()
{
    if (const CCDirector* director = CCDirector::existingDirector()) {
        CCAccelerometer* accelerometer = director->getAccelerometer();
        if (accelerometer->getDelegate() == this) {
            accelerometer->setDelegate(nullptr);
        }
    }
    sharedAccelerometer() = nullptr;
}

VqPObjectAccelerometer* VqPObjectAccelerometer::sharedInstance()
{
    VqPObjectAccelerometer* accelerometer = sharedAccelerometer();
    // The constructor registers the new instance, so no separate assignment is needed here.
    return accelerometer != nullptr ? accelerometer : new VqPObjectAccelerometer();
}

void VqPObjectAccelerometer::destroySharedInstance()
{
    if (VqPObjectAccelerometer* accelerometer = sharedAccelerometer()) {
        // This drops the reference that the creating new holds. If it was the last one, the
        // destructor clears the shared pointer and the delegate.
        accelerometer->release();
    }
}

void VqPObjectAccelerometer::didAccelerate(CCAcceleration* acceleration)
{
    const auto accelerometerModel = modelCast<VqModelObjectAccelerometer>(model());
    if (!accelerometerModel || acceleration == nullptr) {
        return;
    }
    // Move control uses both axes. Any other control type leans only when the orientation setting
    // is 1; otherwise the tilt is ignored.
    if (accelerometerModel->controlType() == "kControlTypeMove") {
        double x = acceleration->x;
        double y = acceleration->y;
        if (accelerometerModel->activeAxes() == "kActiveAxeX") {
            // Multiplying by 0 removes the inactive axis from the reading.
            y *= 0.0;
        } else if (accelerometerModel->activeAxes() == "kActiveAxeY") {
            x *= 0.0;
        }
        move(x, y);
    } else if (VqModelGeneralSettings::sharedInstance()->orientation() == 1) {
        lean(acceleration->x);
    }
}

void VqPObjectAccelerometer::move(double x, double y) const
{
    const double sensitivity = getSensitivity();
    VqPInputController* controller = VqPInputController::sharedController();
    if (!isAbsolute()) {
        // In relative mode the scaled tilt goes to the controller as a direction. For example, x
        // 0.3 with sensitivity 2 gives 0.6.
        controller->applyDirection(CCPoint(static_cast<float>(x * sensitivity), static_cast<float>(y * sensitivity)));
        return;
    }
    const CCSize design = VqModelGeneralSettings::sharedInstance()->designSize();
    const double halfWidth = design.width * 0.5;
    const double halfHeight = design.height * 0.5;
    // In absolute mode the tilt is mapped about the centre of the design size. For example, with a
    // width of 480 and sensitivity 1, x 0.5 gives 240·0.5+240 = 360 and x −1 gives 0.
    const CCPoint point(static_cast<float>(halfWidth * x * sensitivity + halfWidth),
                        static_cast<float>(halfHeight * y * sensitivity + halfHeight));
    controller->characters().forEach([&](VqPObjectAssetCharacter& character) { character.setMoveVelocity(point); });
}

void VqPObjectAccelerometer::lean(double x)
{
    // The lean scale is twice the tilt, clamped to [0, 1]. For example, 0.3 gives 0.6 and 0.7
    // gives 1.
    const auto scale = static_cast<float>(std::clamp(std::fabs(x) * 2.0, 0.0, 1.0));
    VqPInputController::sharedController()->characters().forEach([&](VqPObjectAssetCharacter& character) {
        character.setLeanScale(scale);
        // A tilt of exactly 0 counts as a left lean.
        if (x > 0.0) {
            character.startRotateRight();
            character.stopRotateLeft();
        } else {
            character.startRotateLeft();
            character.stopRotateRight();
        }
    });
}
