// The loading bar drawn at 0, 25 and 100 percent: a grey 400 x 4 bar centred on the node,
// filled from the left, whatever the node's scale.
#include "RenderTestSupport.h"

#include "catalogue/widgets/VqModelObjectControls.h"
#include "model/VqModelController.h"
#include "model/VqModelLoadState.h"
#include "objects/widgets/VqPObjectLoadingBar.h"

namespace {

class LoadingBarDrawingTest : public RenderTest {};

TEST_F(LoadingBarDrawingTest, FillsFromTheLeftWithTheLoadingPercentage)
{
    auto model = VqModelController::createModel<VqModelObjectLoadingBar>();
    model->setPosition(CCPoint(228, 128));
    model->setScale(CCPoint(0.5f, 3.0f));
    // The node sits at (228, 128) with scale (0.5, 3); the expected pixels show that the bar
    // ignores that scale.
    scene->addChild(VqPObjectLoadingBar::create(model));
    const ccColor4B grey = ccc4(191, 191, 191, 255);
    const ccColor4B black = ccc4(0, 0, 0, 255);
    struct Case {
        int percent;
        ccColor4B atQuarterLeft, atQuarterRight;
    };
    for (const Case& c : {Case{0, black, black}, Case{25, grey, black}, Case{100, grey, grey}}) {
        SCOPED_TRACE(c.percent);
        VqModelController::sharedInstance()->loadState().percent = c.percent;
        const CCFrameImage frame = drawFrame();
        expectPixels(frame, {
            {"inside, left of the quarter mark (x 128)", 120, 128, c.atQuarterLeft},
            {"inside, right of the quarter mark", 136, 128, c.atQuarterRight},
            {"above the bar, whatever the node's scale", 120, 133, black},
        });
    }
}

} // namespace
