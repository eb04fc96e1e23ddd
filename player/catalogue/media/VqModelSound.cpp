/*
 * Builds the sound's mp3 path from the model id.
 */
#include "catalogue/media/VqModelSound.h"

#include "catalogue/media/VqMediaPath.h"

std::string VqModelSound::soundPath() const
{
    return mediaPath(VqMediaKind::kSound, id(), ".mp3");
}
