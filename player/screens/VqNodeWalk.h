// A depth-first walk below a node of the game field: each child, then its children.
#pragma once

#include "base/CCArray.h"
#include "nodes/CCNode.h"

// Calls `visit` on every node below `node` (not on `node` itself); none below none.
// The counts are read again at each step, as a visit may change a list.
template <typename Visit>
void vqWalkChildren(CCNode* node, const Visit& visit)
{
    CCArray* children = node != nullptr ? node->getChildren() : nullptr;
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        visit(*child);
        vqWalkChildren(child, visit);
    }
}
