// Resolution policies: how the design size (the points the game is laid out in) maps
// onto the frame (the window's pixels). Pure arithmetic, shared by the headless view and
// the windowed one.
#pragma once

#include "base/CCGeometry.h"

enum ResolutionPolicy {
    // Each axis stretched on its own: the whole design fills the frame, distorted.
    kResolutionExactFit = 0,
    // One scale, large enough to fill the frame; the design is cropped on one axis.
    kResolutionNoBorder = 1,
    // One scale, small enough to show the whole design; bars on one axis.
    kResolutionShowAll = 2,
    // The design height fills the frame; the design width follows the frame's shape.
    kResolutionFixedHeight = 3,
    // The design width fills the frame; the design height follows the frame's shape.
    kResolutionFixedWidth = 4,
    // No policy chosen: behaves as show all.
    kResolutionUnKnown = 5,
};

// Frame size the view starts with, in pixels.
constexpr CCSize kCCDefaultFrameSize{1136.0f, 640.0f};

struct CCResolutionLayout {
    // The design size in effect (fixed width and height change one axis), in points.
    CCSize designSize;
    // Pixels per point on each axis.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Where the design area lies in the frame, in pixels from the lower left; larger
    // than the frame under no border.
    CCRect viewPort;
    // The part of the design area that the frame shows, in points.
    CCSize visibleSize;
    CCPoint visibleOrigin;
};

// True for a size with finite, positive width and height.
bool ccIsUsableResolutionSize(const CCSize& size);
// True for the policy numbers 0 to 5.
bool ccIsResolutionPolicy(int policy);
// The layout of `designSize` on `frameSize`; both must be usable sizes.
CCResolutionLayout ccComputeResolutionLayout(const CCSize& frameSize, const CCSize& designSize,
                                             ResolutionPolicy policy);
// The layout before any design size is set: one point per pixel over the whole frame.
CCResolutionLayout ccIdentityResolutionLayout(const CCSize& frameSize);
