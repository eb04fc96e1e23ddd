#include "screens/VqPScreenScene.h"

// Placeholder bodies: the creation and teleport queues are being built.

bool VqPScreenScene::processObjectCreationQueue()
{
    return true;
}

VqPObject* VqPScreenScene::createObject(const std::shared_ptr<VqModelObject>&, std::uint32_t, const CCPoint&, bool)
{
    return nullptr;
}

VqPObject* VqPScreenScene::createObjectAt(const std::shared_ptr<VqModelObject>&, CCNode*)
{
    return nullptr;
}

void VqPScreenScene::processTeleportQueue() {}

void VqPScreenScene::deletionTest(VqPObject*) {}

void VqPScreenScene::createInitSectionCharacters(std::uint32_t) {}

void VqPScreenScene::queueTeleport(VqPObject*, VqPObject*) {}

void VqPScreenScene::setMagnet(bool on)
{
    m_magnetActive = on;
}
