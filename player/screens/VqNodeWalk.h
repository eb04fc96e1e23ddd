// The one walk below a node of a screen or the game field: each child, then its children.
#pragma once

#include "base/CCArray.h"
#include "nodes/CCNode.h"

#include <type_traits>

// What a visit asks of the walk for the node it has just seen.
enum class VqWalkStep { kIntoChildren, kPastChildren };

// Calls `visit` on every node below `node` (not on `node` itself), each before its
// children; none below none. A visit that returns kPastChildren keeps the walk out of
// that node's children; one that returns nothing lets it go everywhere. The counts are
// read again at each step, as a visit may change a list.
template <typename Visit>
void vqWalkChildren(const CCNode* node, const Visit& visit)
{
    CCArray* children = node != nullptr ? node->getChildren() : nullptr;
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if constexpr (std::is_void_v<std::invoke_result_t<const Visit&, CCNode&>>) {
            visit(*child);
            vqWalkChildren(child, visit);
        } else if (visit(*child) == VqWalkStep::kIntoChildren) {
            vqWalkChildren(child, visit);
        }
    }
}

// Calls `visit` on each child of `node`, not below.
template <typename Visit>
void vqForEachChild(const CCNode* node, const Visit& visit)
{
    vqWalkChildren(node, [&visit](CCNode& child) {
        visit(child);
        return VqWalkStep::kPastChildren;
    });
}
