#include "screens/VqPScreenScene.h"

#include "catalogue/screens/VqModelScreen.h"
#include "services/VqScoreStore.h"

// Placeholder bodies: the services to scene objects are being built.

void VqPScreenScene::spawnPowerup(const std::shared_ptr<VqModelAssetPowerup>&, bool) {}

VqPObject* VqPScreenScene::findLinkedPowerup(VqPObject*, const std::string&)
{
    return nullptr;
}

std::vector<VqPObject*> VqPScreenScene::teleportsInGroup(float)
{
    return {};
}

VqPObject* VqPScreenScene::findNearestCheckpointPowerup(CCNode*)
{
    return nullptr;
}

void VqPScreenScene::moveObjectToWorld(VqPObject*, CCNode*) {}

void VqPScreenScene::untrackObject(VqPObject*) {}

void VqPScreenScene::endGame() {}

void VqPScreenScene::moveHighlight(int) {}

std::shared_ptr<VqModelScreen> VqPScreenScene::screenModelNamed(const std::string& name) const
{
    return VqPScreen::screenModelNamed(name);
}

CheckpointRecord& checkpointRecord(const std::string& name)
{
    return checkpointTable()[name];
}

void clearSwitchStates() {}
