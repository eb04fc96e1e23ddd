// What every model-driven widget does each frame: take the transform and opacity its
// model's animated attributes give at the widget's own clock and animation key.
#pragma once

class CCNode;
class VqModelObject;

// The transform at (`time`, `key`), from the edge-anchored position when `stickToEdge`.
void placeFromModel(CCNode& node, const VqModelObject& model, float time, int key, bool stickToEdge);
// A model opacity (0..1, clamped; not a number shows fully) as a colour byte, truncated.
// Widgets and background layers share it.
unsigned char opacityByte(float opacity);
// Gives every child with a colour that opacity.
void setChildrenOpacity(CCNode& node, float opacity);
// Gives only the sprite children that opacity: a button's images fade, its labels keep
// theirs.
void setSpritesOpacity(CCNode& node, float opacity);
