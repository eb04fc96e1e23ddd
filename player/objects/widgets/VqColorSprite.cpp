#include "objects/widgets/VqColorSprite.h"

#include "sprites/CCSprite.h"

// Contract stub: being built with the buttons.

CCSprite* createColorSprite(const CCSize&, const ccColor4B&)
{
    return nullptr;
}
