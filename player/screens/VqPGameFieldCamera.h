// VqPGameFieldCamera: the game field's camera node, which scrolls and holds the field's
// scene objects. Objects recognise it as the top of their chain of holders.
#pragma once

#include "nodes/CCNode.h"

class VqPGameFieldCamera : public CCNode {
};
