// VqComponentMove: moves its owner while a game action holds it active. Starting and
// stopping go through activate, which the owner also uses to carry the active state
// over to a re-created object.
#pragma once

#include "objects/components/VqComponent.h"

class VqComponentMove : public VqComponent {
public:
    // Starts (active) or stops the movement; `carriedOver` is true when the state comes
    // from the object this one replaces rather than from input.
    void activate(bool active, bool carriedOver);
};
