/*
 * Computes how a design size maps onto the frame under each resolution policy.
 * ccComputeResolutionLayout picks pixels-per-point scales from the two axis ratios, centres the
 * scaled design in the frame as the viewport, and works out which part of the design stays
 * visible. The identity layout serves before any design size exists.
 */
#include "platform/CCResolutionPolicy.h"

#include <algorithm>
#include <cmath>

bool ccIsUsableResolutionSize(const CCSize& size)
{
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0.0f && size.height > 0.0f;
}

bool ccIsResolutionPolicy(int policy)
{
    // Relies on the enum running without gaps from exact fit (0) to unknown (5).
    return policy >= kResolutionExactFit && policy <= kResolutionUnKnown;
}

CCResolutionLayout ccComputeResolutionLayout(const CCSize& frameSize, const CCSize& designSize,
                                             ResolutionPolicy policy)
{
    CCResolutionLayout layout;
    layout.designSize = designSize;
    // Example: frame 1136x640 and design 480x320 give a ratioX of about 2.367 and a ratioY of 2.
    const float ratioX = frameSize.width / designSize.width;
    const float ratioY = frameSize.height / designSize.height;
    switch (policy) {
    case kResolutionExactFit:
        layout.scaleX = ratioX;
        layout.scaleY = ratioY;
        break;
    case kResolutionNoBorder:
        // In the example the scale is 2.367, so the view is 1136x757.3 and overflows vertically.
        layout.scaleX = layout.scaleY = std::max(ratioX, ratioY);
        break;
    case kResolutionFixedHeight:
        layout.scaleX = layout.scaleY = ratioY;
        // In the example the design width becomes 1136 / 2 = 568 points, and the design fills the
        // frame exactly.
        layout.designSize.width = frameSize.width / ratioY;
        break;
    case kResolutionFixedWidth:
        layout.scaleX = layout.scaleY = ratioX;
        layout.designSize.height = frameSize.height / ratioX;
        break;
    case kResolutionShowAll:
    case kResolutionUnKnown:
        // In the example the scale is 2, giving a 960x640 view with 88-pixel bars left and right.
        layout.scaleX = layout.scaleY = std::min(ratioX, ratioY);
        break;
    }
    const CCSize viewSize(layout.designSize.width * layout.scaleX, layout.designSize.height * layout.scaleY);
    // Centred, so an overflowing view gets a negative offset: (640 - 757.3) / 2 gives y = -58.7
    // under no border.
    layout.viewPort = CCRect((frameSize.width - viewSize.width) / 2.0f, (frameSize.height - viewSize.height) / 2.0f,
                             viewSize.width, viewSize.height);
    if (policy == kResolutionNoBorder) {
        // Only no border crops: the example shows 480x270.4 points starting at y = 24.8 of the
        // design. Other policies show the whole design and leave visibleOrigin at its default.
        layout.visibleSize = CCSize(frameSize.width / layout.scaleX, frameSize.height / layout.scaleY);
        layout.visibleOrigin = CCPoint((layout.designSize.width - layout.visibleSize.width) / 2.0f,
                                       (layout.designSize.height - layout.visibleSize.height) / 2.0f);
    } else {
        layout.visibleSize = layout.designSize;
    }
    return layout;
}

CCResolutionLayout ccIdentityResolutionLayout(const CCSize& frameSize)
{
    CCResolutionLayout layout;
    // The scales keep their defaults of 1.
    layout.designSize = frameSize;
    layout.viewPort = CCRect(0.0f, 0.0f, frameSize.width, frameSize.height);
    layout.visibleSize = frameSize;
    return layout;
}
