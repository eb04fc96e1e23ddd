/*
 * Holds the GLSL sources of the four built-in programs. They use CC_MVPMatrix and precision
 * qualifiers without declaring them, so they compile only with the prelude CCGLProgram puts in
 * front.
 */
#include "gl/ccShaders.h"

namespace {
// Shared by the position-texture-colour and A8 programs.
constexpr char kTexturedColouredVertex[] = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";
} // namespace

const char* const ccPositionTextureColor_vert = kTexturedColouredVertex;

const char* const ccPositionTextureColor_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

const char* const ccPositionTexture_uColor_vert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

// u_color is not a built-in uniform; drawing code sets it through getUniformLocationForName.
const char* const ccPositionTexture_uColor_frag = R"(
uniform lowp vec4 u_color;
varying mediump vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main()
{
    gl_FragColor = u_color * texture2D(CC_Texture0, v_texCoord);
}
)";

// Position only: no texture coordinates or colour attribute, the colour comes entirely from
// u_color.
const char* const ccPosition_uColor_vert = R"(
attribute vec4 a_position;
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
}
)";

const char* const ccPosition_uColor_frag = R"(
uniform lowp vec4 u_color;
void main()
{
    gl_FragColor = u_color;
}
)";

// Same vertex stage as position-texture-colour; only the fragment stage differs.
const char* const ccPositionTextureA8Color_vert = kTexturedColouredVertex;

// Only the texture's alpha is used, scaling the vertex alpha; the colour comes from the vertex
// alone.
const char* const ccPositionTextureA8Color_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main()
{
    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(CC_Texture0, v_texCoord).a);
}
)";
