#include "screens/VqPScreenScene.h"

// Placeholder bodies: the field's frame is being built.

void VqPScreenScene::update(float dt)
{
    VqPScreen::update(dt);
}

void VqPScreenScene::visit()
{
    VqPScreen::visit();
}

void VqPScreenScene::flash(float) {}

void VqPScreenScene::shake(float) {}
