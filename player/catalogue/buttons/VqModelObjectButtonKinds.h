// The buttons that differ from the plain button only in what their widget does: the
// on-screen game control, the revoke-consent button, the sound on/off toggle (whose two
// pictures are named for the sound's state) and the switch (an input-controller action
// button that reports on and off).
#pragma once

#include "catalogue/buttons/VqModelObjectButton.h"

#include <string>

class VqModelObjectButtonControl : public VqModelClass<VqModelObjectButtonControl, VqModelObjectButton> {
public:
    static constexpr const char kClassName[] = "VqModelObjectButtonControl";

    explicit VqModelObjectButtonControl(const std::string& name = "") : VqModelClass(name) {}
    VqModelObjectButtonControl(const VqModelObjectButtonControl& source) = default;
};

class VqModelObjectButtonRevokeConsent
    : public VqModelClass<VqModelObjectButtonRevokeConsent, VqModelObjectButton> {
public:
    static constexpr const char kClassName[] = "VqModelObjectButtonRevokeConsent";

    explicit VqModelObjectButtonRevokeConsent(const std::string& name = "Revoke Consent Button") : VqModelClass(name) {}
    VqModelObjectButtonRevokeConsent(const VqModelObjectButtonRevokeConsent& source) = default;
};

// "Image" is the picture while sound plays ("Sound is ON"), "Image Selected" while it
// is muted ("Sound is OFF").
class VqModelObjectButtonSoundControl
    : public VqModelClass<VqModelObjectButtonSoundControl, VqModelObjectButton> {
public:
    static constexpr const char kClassName[] = "VqModelObjectButtonSoundControl";

    explicit VqModelObjectButtonSoundControl(const std::string& name = "Audio Button");
    VqModelObjectButtonSoundControl(const VqModelObjectButtonSoundControl& source);

private:
    static const auto& attributeTable();
};

class VqModelObjectButtonSwitch : public VqModelClass<VqModelObjectButtonSwitch, VqModelObjectButton> {
public:
    static constexpr const char kClassName[] = "VqModelObjectButtonSwitch";

    // "Action" starts as "kInputControllerActionButton".
    explicit VqModelObjectButtonSwitch(const std::string& name = "Switch Button");
    VqModelObjectButtonSwitch(const VqModelObjectButtonSwitch& source) = default;
};
