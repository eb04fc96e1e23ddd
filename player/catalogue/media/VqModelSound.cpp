#include "catalogue/VqModelSound.h"

#include "catalogue/VqMediaPath.h"

std::string VqModelSound::soundPath() const
{
    return mediaPath(VqMediaKind::kSound, id(), ".mp3");
}
