// VqPObjectButtonPurchase: a button that buys a power-up or another item. So far only the
// lock of the items bought once per game: a game field that starts again locks them.
#pragma once

#include "objects/widgets/VqPObjectButton.h"

class VqPObjectButtonPurchase : public VqPObjectButton {
public:
    // Every purchase button model sold once per game ("kPerGamePurchase") is locked.
    static void relockPerGamePurchases();
};
