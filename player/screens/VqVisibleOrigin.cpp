#include "screens/VqVisibleOrigin.h"

#include "director/CCDirector.h"
#include "platform/CCEGLView.h"

CCPoint visibleOrigin()
{
    const CCDirector* director = CCDirector::sharedDirector();
    const CCEGLView* view = director->getOpenGLView();
    if (view == nullptr || view->getResolutionPolicy() != kResolutionNoBorder) {
        return director->getContentOffset();
    }
    const CCSize& frame = view->getFrameSize();
    const CCSize& design = view->getDesignResolutionSize();
    // The wider frame is cropped at top and bottom, the narrower one at the sides.
    if (frame.width / frame.height > design.width / design.height) {
        return {0.0f, (frame.height / view->getScaleX() - design.height) * 0.5f};
    }
    return {(frame.width / view->getScaleY() - design.width) * 0.5f, 0.0f};
}
