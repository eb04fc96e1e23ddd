// The GL API as the engine and the player's own drawing code call it: OpenGL 2.1 entry
// points loaded by GLEW. Include this header instead of any other GL header.
#pragma once

#include <GL/glew.h>
