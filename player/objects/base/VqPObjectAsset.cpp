#include "objects/base/VqPObjectAsset.h"

#include "model/VqModel.h"

VqPObjectAsset::VqPObjectAsset(std::shared_ptr<VqModel> model) : VqPObject(std::move(model)) {}

void VqPObjectAsset::setSpawning(bool spawning)
{
    m_spawning = spawning;
}
