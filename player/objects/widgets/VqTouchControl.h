// What the controls that read touches directly share: a targeted delegate at priority 0,
// swallowing unless told otherwise, added while the control stands on the stage (a
// control taken off the stage must stop claiming touches even when its screen lives
// on), and the hit area of 100 × "Scale" points centred on the node.
#pragma once

#include "base/CCGeometry.h"

class CCTouchDelegate;

void addControlTouchDelegate(CCTouchDelegate* delegate, bool swallowsTouches = true);
void removeControlTouchDelegate(CCTouchDelegate* delegate);

// `nodePoint` in the node's own space.
bool inControlArea(const CCPoint& nodePoint, const CCPoint& scale);
