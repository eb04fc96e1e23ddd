// Lines and flat shapes drawn with the flat-colour program in the current model-view,
// i.e. in the coordinates of the node whose drawing calls them (or of its parent, when
// called after CCNode::visit). Outlines take the colour last given to ccDrawColor4F
// (opaque white at start). Colours are premultiplied, as the default blending expects.
// Nothing is drawn without a GL context.
#pragma once

#include "base/CCGeometry.h"
#include "base/ccTypes.h"

void ccDrawColor4F(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void ccDrawLine(const CCPoint& origin, const CCPoint& destination);
// The outline of the axis-aligned rectangle with opposite corners `origin` and `destination`.
void ccDrawRect(CCPoint origin, CCPoint destination);
void ccDrawPoly(const CCPoint* vertices, unsigned int count, bool closePolygon);
void ccDrawSolidRect(CCPoint origin, CCPoint destination, ccColor4F color);
// A filled convex polygon.
void ccDrawSolidPoly(const CCPoint* vertices, unsigned int count, ccColor4F color);
