// Draws textured vertices coloured per vertex (sprites, particles) in the current
// model-view and projection, then leaves the vertex arrays disabled and the blend
// function at its default, so drawing code that follows starts from a known state.
// Nothing happens without a context.
#pragma once

#include "base/ccTypes.h"
#include "sprites/CCSpriteQuad.h"

class CCGLProgram;
class CCTexture2D;

// A triangle strip of `count` vertices (a sprite's corners in the order bl, br, tl, tr).
// A null program draws with the built-in position-texture-colour program.
void ccDrawTexturedStrip(CCGLProgram* program, const CCTexture2D* texture, const ccBlendFunc& blend,
                         const CCSpriteVertex* vertices, unsigned int count);
// `count` separate quads.
void ccDrawTexturedQuads(CCGLProgram* program, const CCTexture2D* texture, const ccBlendFunc& blend,
                         const CCSpriteQuad* quads, unsigned int count);
