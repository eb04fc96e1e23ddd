// VqNodeUI: the screen-graph node of a menu screen; VqNodeUIStart: the start node,
// whose "Load" is the end of the link to the screen the game opens once loading has
// finished. Unnamed nodes of both classes are called "New UI 1", "New UI 2", ... after
// the menu nodes (not the start nodes) already registered.
#pragma once

#include "catalogue/nodes/VqNode.h"

#include <string>

class VqNodeUI : public VqModelClass<VqNodeUI, VqNode> {
public:
    static constexpr const char kClassName[] = "VqNodeUI";

    // An empty name becomes uniqueDefaultName().
    explicit VqNodeUI(const std::string& name = "");
    VqNodeUI(const VqNodeUI& source) = default;

    // "New UI n" for the smallest n that no registered menu node bears.
    static std::string uniqueDefaultName();
};

// Its inherited source "Load" becomes the unconnected "---"; a new "Load" follows the
// link that names the start screen.
class VqNodeUIStart : public VqModelClass<VqNodeUIStart, VqNodeUI> {
public:
    static constexpr const char kClassName[] = "VqNodeUIStart";

    explicit VqNodeUIStart(const std::string& name = "");
    VqNodeUIStart(const VqNodeUIStart& source) = default;
};
