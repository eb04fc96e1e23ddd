// The loading screen: "Default.png" fitted to the window behind a default label; its
// frame asks the application whether the load has finished.
#include "screens/VqPScreenUi.h"

#include "objects/widgets/VqPObjectText.h"
#include "services/VqLog.h"

#include "catalogue/gameobjects/VqModelObjectLabel.h"
#include "model/VqModelController.h"

#include "director/CCDirector.h"
#include "platform/CCEGLView.h"
#include "sprites/CCSprite.h"

namespace {

// The scale that fits a picture of `image` size into the view's frame, on its wider side.
float fittingScale(const CCSize& image, const CCSize& frame)
{
    if (image.width <= 0.0f || image.height <= 0.0f || frame.height <= 0.0f) {
        return 1.0f;
    }
    return image.width / image.height > frame.width / frame.height ? frame.width / image.width
                                                                   : frame.height / image.height;
}

CCSprite* splashPicture()
{
    CCSprite* splash = CCSprite::create("Default.png");
    if (splash == nullptr) {
        return nullptr;
    }
    const CCEGLView& view = *CCEGLView::sharedOpenGLView();
    const CCDirector& director = *CCDirector::sharedDirector();
    VqLog("scale X: %f Y: %f", view.getScaleX(), view.getScaleY());
    const CCSize window = director.getWinSize();
    const CCPoint offset = director.getContentOffset();
    splash->setPosition(CCPoint(window.width / 2 - offset.x, window.height / 2 - offset.y));
    const float scaleX = view.getScaleX() > 0.0f ? view.getScaleX() : 1.0f;
    splash->setScale(fittingScale(splash->getContentSize(), view.getFrameSize()) / scaleX);
    return splash;
}

} // namespace

void VqPScreenUi::setLoadingScreen(bool loadingScreen)
{
    if (loadingScreen == m_loadingScreen) {
        return;
    }
    m_loadingScreen = loadingScreen;
    if (!loadingScreen) {
        return;
    }
    if (CCSprite* splash = splashPicture()) {
        addChild(splash);
    }
    if (VqPObjectText* label = VqPObjectText::create(VqModelController::createModel<VqModelObjectLabel>())) {
        addChild(label);
    }
}
