// A one-colour sprite: the transparent touch area of a button without an image, and the
// flat shapes of the game field and the character selector.
#pragma once

class CCSize;
class CCSprite;
struct ccColor4B;

// An autoreleased sprite of `size` points filled with `colour` (a 1 by 1 texture stretched).
CCSprite* createColorSprite(const CCSize& size, const ccColor4B& colour);
