// What the media models show when a media file is missing or unreadable: something
// visible and safe to use, so one lost file never takes the game down. Both results
// are autoreleased.
#pragma once

#include "base/CCGeometry.h"

class CCLabelBMFont;
class CCSprite;

// A flat magenta box of `size` points (100 by 100 when the size is not a sensible
// positive size), anchored at its centre.
CCSprite* placeholderSprite(const CCSize& size);
// A label without a font: it takes text and shows nothing.
CCLabelBMFont* emptyLabel();
