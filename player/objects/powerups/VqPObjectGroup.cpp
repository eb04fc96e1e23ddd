#include "objects/powerups/VqPObjectGroup.h"

#include "catalogue/fieldobjects/VqModelObjectGroup.h"

VqPObjectGroup::VqPObjectGroup(std::shared_ptr<VqModel> model) : VqPObject(std::move(model))
{
    setTypeFlags(kVqTypeGroup);
}

VqPObjectGroup* VqPObjectGroup::create(const std::shared_ptr<VqModelObjectGroup>& model)
{
    auto* group = new VqPObjectGroup(model);
    group->autorelease();
    return group;
}
