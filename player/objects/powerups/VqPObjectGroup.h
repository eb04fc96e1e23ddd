// VqPObjectGroup: a group of the game field. Each frame it keeps the drawing order of the
// world layer's objects that belong to its group model in step with their positions:
// sorted along one axis, they take consecutive z orders from the lowest among them (at
// most 10000).
#pragma once

#include "objects/base/VqPObject.h"

class VqModelObjectGroup;

class VqPObjectGroup : public VqPObject {
public:
    // A new autoreleased group of `model`.
    static VqPObjectGroup* create(const std::shared_ptr<VqModelObjectGroup>& model);

    // Only the depth sorting: a group has no components and updates no children.
    void update(float dt) override;
    // Whether `a` is drawn below `b`: by y for "gAxisX", else by x; "gSortAsc" puts the
    // greater coordinate first. A coordinate that is not a number counts as 0.
    bool compare(const VqPObject& a, const VqPObject& b) const;

private:
    explicit VqPObjectGroup(std::shared_ptr<VqModelObjectGroup> model);

    bool takesPart(const VqPObject& object) const;

    std::shared_ptr<VqModelObjectGroup> m_groupModel;
};
