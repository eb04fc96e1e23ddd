// visibleOrigin: where the visible part of the design area starts, in design points.
// Objects add it when they work out which part of the world the view shows.
#pragma once

#include "base/CCGeometry.h"

CCPoint visibleOrigin();
