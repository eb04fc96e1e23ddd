// VqNodeScene: the screen-graph node of a world (a game-field screen). Besides the
// node's links it declares "UI", the link to the menu screen the world shows over
// itself. Unnamed nodes are called "New World 1", "New World 2", ...
#pragma once

#include "catalogue/nodes/VqNode.h"

#include <string>

class VqNodeScene : public VqModelClass<VqNodeScene, VqNode> {
public:
    static constexpr const char kClassName[] = "VqNodeScene";

    // An empty name becomes uniqueWorldName().
    explicit VqNodeScene(const std::string& name = "");
    VqNodeScene(const VqNodeScene& source) = default;

    // "New World n" for the smallest n that no registered world node bears.
    static std::string uniqueWorldName();
};
