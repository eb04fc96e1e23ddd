// Whether a GL context is current, and which one. GL names (textures, programs,
// framebuffers) belong to the context they were made in; each context gets a new
// generation number, so an object can tell that its name died with an older context
// and make a new one instead of touching a dead name. Main thread only.
#pragma once

// The generation of the current context; 0 while there is none (headless).
unsigned int ccGLContextGeneration();
bool ccGLHasContext();

// Called by the window once its context is current and GLEW is loaded, and just
// before the context goes.
void ccGLContextCreated();
void ccGLContextDestroyed();
