// VqPObjectGroup: a group of the game field, the node that holds the objects of a group
// model. So far a plain scene object; its members come with the group's own behaviour.
#pragma once

#include "objects/base/VqPObject.h"

class VqModelObjectGroup;

class VqPObjectGroup : public VqPObject {
public:
    // A new autoreleased group of `model`.
    static VqPObjectGroup* create(const std::shared_ptr<VqModelObjectGroup>& model);

private:
    explicit VqPObjectGroup(std::shared_ptr<VqModel> model);
};
