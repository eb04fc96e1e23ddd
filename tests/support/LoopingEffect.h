// A sound effect that keeps playing, for the tests of what pauses and resumes the
// effects (the field's pause, going to the background).
#pragma once

#include "services/VqSound.h"

#include <filesystem>
#include <memory>

// A looping effect of a new sound model, owned by `owner`, whose two-second file is
// written below `folder`, the search root.
std::unique_ptr<VqSound> loopingEffect(const std::filesystem::path& folder, const void* owner);
