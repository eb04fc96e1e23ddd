// CCSpriteBatchNode: the engine's sprite batch node. The player only constructs and
// destroys one (held by value in the parallax scroll node), so it adds nothing to a
// plain node.
#pragma once

#include "nodes/CCNode.h"

class CCSpriteBatchNode : public CCNode {
public:
    CCSpriteBatchNode() = default;
};
