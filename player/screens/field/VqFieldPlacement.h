// Placing a game-field object from an affine transform: the exit-teleport rule of the
// creation queue and the re-parenting onto the world layer both reduce a combined
// transform to position, rotation and scale. Whatever they give, what reaches a node
// (and through it a physics body) is finite: Box2D aborts on a NaN angle.
#pragma once

#include "base/CCAffineTransform.h"
#include "base/CCGeometry.h"

class CCNode;

struct VqFieldPlacement {
    CCPoint position;
    float rotation = 0.0f; // degrees, clockwise as nodes turn
    CCPoint scale{1.0f, 1.0f};
};

// Rotation atan(-b / a), or atan(c / d) (that is +-90 degrees) when d is 0; scales the
// lengths of the rows (a, b) and (c, d). The editor's own rule for teleport exits.
VqFieldPlacement exitPlacement(const CCAffineTransform& t);
// Rotation and scales read from the whole transform, for any rotation.
VqFieldPlacement transformPlacement(const CCAffineTransform& t);
// A rotation that is not finite becomes 0, a scale 1, a position the origin (logged).
void applyPlacement(CCNode& node, const VqFieldPlacement& placement);
