/*
 * Builds world nodes, giving them a default name when none is given and adding a follower "UI"
 * link beside the inherited node links.
 */
#include "catalogue/nodes/VqNodeScene.h"

VqNodeScene::VqNodeScene(const std::string& name) : VqModelClass(name.empty() ? uniqueWorldName() : name)
{
    auto* ui = new VqAttribute(VqKeyName("UI"), this);
    ui->setConnectionMode(VqBaseAttribute::kFollower, true);
}

std::string VqNodeScene::uniqueWorldName()
{
    return firstFreeName(typeHashOf<VqNodeScene>(), "New World ");
}
