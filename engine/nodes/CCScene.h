// CCScene: the root of the tree the director runs. It fills the window, and its
// position places its lower left corner.
#pragma once

#include "nodes/CCNode.h"

class CCScene : public CCNode {
public:
    CCScene();
    static CCScene* create();
    bool init() override;
};
