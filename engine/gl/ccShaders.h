// The GLSL sources of the built-in programs. Every source is compiled behind a prelude
// (see CCGLProgram) that declares the matrices CC_PMatrix, CC_MVMatrix and CC_MVPMatrix,
// the frame time CC_Time (vec4: t / 10, t, 2 t, 4 t in seconds) and defines the
// precision qualifiers away, so sources written for GL ES compile as
// GLSL 1.20. Names shared with a game's own shader files: attributes a_position,
// a_color, a_texCoord; varyings v_fragmentColor, v_texCoord; sampler CC_Texture0.
#pragma once

// Textured, coloured per vertex (sprites, labels, particles).
extern const char* const ccPositionTextureColor_vert;
extern const char* const ccPositionTextureColor_frag;
// Textured, tinted by the uniform u_color.
extern const char* const ccPositionTexture_uColor_vert;
extern const char* const ccPositionTexture_uColor_frag;
// Flat colour from the uniform u_color.
extern const char* const ccPosition_uColor_vert;
extern const char* const ccPosition_uColor_frag;
// The vertex colour with the texture's alpha only.
extern const char* const ccPositionTextureA8Color_vert;
extern const char* const ccPositionTextureA8Color_frag;
