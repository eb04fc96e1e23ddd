// Two menu widgets whose models carry only a place and a look (the object
// attributes): the loading bar of the loading screen and the swipe control that turns
// swipes into the four swipe actions.
#pragma once

#include "catalogue/objects/VqModelObject.h"

#include <string>

class VqModelObjectLoadingBar : public VqModelClass<VqModelObjectLoadingBar, VqModelObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectLoadingBar";

    explicit VqModelObjectLoadingBar(const std::string& name = "Loading Bar") : VqModelClass(name) {}
    VqModelObjectLoadingBar(const VqModelObjectLoadingBar& source) = default;
};

class VqModelObjectSwipeControl : public VqModelClass<VqModelObjectSwipeControl, VqModelObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectSwipeControl";

    explicit VqModelObjectSwipeControl(const std::string& name = "") : VqModelClass(name) {}
    VqModelObjectSwipeControl(const VqModelObjectSwipeControl& source) = default;
};
