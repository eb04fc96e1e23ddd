// visibleOrigin: where the visible part of the design area starts, in design points, as
// the game field's removal tests count it. Under "no border" the frame shows less than
// the design on one axis, and the origin is the (negative) half of what is cut off;
// under every other policy it is the director's content offset.
#pragma once

#include "base/CCGeometry.h"

CCPoint visibleOrigin();
