// Plain value types shared by the node tree and the drawing code: the GL scalar names
// (as plain typedefs, so the headless core needs no GL header; they match GL's own),
// colours and blend functions.
#pragma once

typedef unsigned int GLenum;
typedef unsigned int GLuint;
typedef int GLint;
typedef int GLsizei;
typedef unsigned char GLboolean;
typedef short GLshort;
typedef unsigned char GLubyte;
typedef unsigned short GLushort;
typedef float GLfloat;

struct ccColor3B {
    GLubyte r = 0;
    GLubyte g = 0;
    GLubyte b = 0;
    bool operator==(const ccColor3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const ccColor3B& o) const { return !(*this == o); }
};

struct ccColor4B {
    GLubyte r = 0;
    GLubyte g = 0;
    GLubyte b = 0;
    GLubyte a = 0;
    bool operator==(const ccColor4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const ccColor4B& o) const { return !(*this == o); }
};

// Colour with float components in 0..1.
struct ccColor4F {
    GLfloat r = 0.0f;
    GLfloat g = 0.0f;
    GLfloat b = 0.0f;
    GLfloat a = 0.0f;
    bool operator==(const ccColor4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const ccColor4F& o) const { return !(*this == o); }
};

// Source and destination factors of a GL blend function (GL enum values).
struct ccBlendFunc {
    GLenum src = 0;
    GLenum dst = 0;
};

constexpr ccColor3B ccc3(GLubyte r, GLubyte g, GLubyte b) { return {r, g, b}; }
constexpr ccColor4B ccc4(GLubyte r, GLubyte g, GLubyte b, GLubyte o) { return {r, g, b, o}; }
constexpr ccColor4F ccc4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { return {r, g, b, a}; }

constexpr ccColor4F ccc4FFromccc3B(ccColor3B c)
{
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}
constexpr ccColor4F ccc4FFromccc4B(ccColor4B c)
{
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

constexpr ccColor3B ccWHITE{255, 255, 255};
constexpr ccColor3B ccBLACK{0, 0, 0};
constexpr ccColor3B ccGRAY{166, 166, 166};
