#include "screens/VqPScreenScene.h"

#include "catalogue/screens/VqModelLevelSection.h"

// Placeholder bodies: level-section streaming is being built.

void VqPScreenScene::stepWorld(float) {}

float VqPScreenScene::addLevelSection(const std::shared_ptr<VqModelLevelSection>&, float)
{
    return 0.0f;
}

std::shared_ptr<VqModelLevelSection> VqPScreenScene::chooseLevelSection(float)
{
    return nullptr;
}

std::vector<int> VqPScreenScene::levelSectionCandidates(float, bool)
{
    return {};
}

void VqPScreenScene::coolDownLevelSections() {}

void VqPScreenScene::updateObjectCreationQueue() {}
