// Frames compared with reference pictures kept in tests/fixtures/<folder>/, within a
// tolerance: rasterisers (and Mesa versions) round edges and blends differently, so a
// pixel-for-pixel match would fail on the next machine. VQ_UPDATE_REFERENCES=1 rewrites
// the references instead of comparing; look at each one before committing it.
#pragma once

#include "gl/CCFrameImage.h"

#include <string>

// Compares a frame with tests/fixtures/<folder>/<name>: at most 0.5 % of the pixels may
// differ by more than 24 in a channel. A frame that fails is written to
// <build>/reference-failures/<folder>/<name> for a look.
void expectMatchesReference(const CCFrameImage& frame, const std::string& folder, const std::string& name);

// The drawing tests' references, in tests/fixtures/render/.
inline void expectMatchesReference(const CCFrameImage& frame, const std::string& name)
{
    expectMatchesReference(frame, "render", name);
}
