// The loading bar follows its model when updated or drawn, and keeps its own clock.
#include "CleanRun.h"

#include "catalogue/widgets/VqModelObjectControls.h"
#include "model/VqModelController.h"
#include "objects/widgets/VqPObjectLoadingBar.h"

#include <gtest/gtest.h>

namespace {

class LoadingBarTest : public CleanRunTest {};

TEST_F(LoadingBarTest, FollowsItsModelWhenUpdatedOrDrawn)
{
    auto model = VqModelController::createModel<VqModelObjectLoadingBar>();
    model->setPosition(CCPoint(568, 100));
    // Creation copies the model's position at once.
    VqPObjectLoadingBar* bar = VqPObjectLoadingBar::create(model);
    EXPECT_EQ(bar->getPosition(), CCPoint(568, 100));
    // The model's raw pointer is stored as the node's user data.
    EXPECT_EQ(bar->getUserData(), model.get());

    model->setPosition(CCPoint(10, 20));
    // draw reads the model again, so a moved model shows on the next drawn frame without an
    // update.
    bar->draw();
    EXPECT_EQ(bar->getPosition(), CCPoint(10, 20));
    EXPECT_EQ(bar->time(), 0.0f);

    bar->update(0.5f);
    bar->setAnimationKey(1);
    EXPECT_EQ(bar->time(), 0.5f);
    EXPECT_EQ(bar->animationKey(), 1);
    // restart zeroes the time; the animation key set above is not checked after it.
    bar->restart();
    EXPECT_EQ(bar->time(), 0.0f);
}

} // namespace
