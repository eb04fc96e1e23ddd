/*
 * Counts created contexts to give each a fresh generation, keeping 0 for no context.
 */
#include "gl/CCGLContext.h"

namespace {
unsigned int g_lastGeneration = 0;
unsigned int g_currentGeneration = 0;
} // namespace

unsigned int ccGLContextGeneration()
{
    return g_currentGeneration;
}

bool ccGLHasContext()
{
    return g_currentGeneration != 0;
}

void ccGLContextCreated()
{
    // Pre-increment starts at 1, so 0 is never handed out.
    g_currentGeneration = ++g_lastGeneration;
}

void ccGLContextDestroyed()
{
    g_currentGeneration = 0;
}
