// VqPAnimationObject: the node that plays an animation model's frames or holds scene
// objects. Scene objects inside it count it as part of their own chain when they look
// for their depth in the game field.
#pragma once

#include "nodes/CCNode.h"

class VqPAnimationObject : public CCNode {
};
