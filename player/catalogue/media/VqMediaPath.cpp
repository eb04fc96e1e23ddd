/*
 * Joins the controller's data path, the prefix, the decimal id and the extension, adding no
 * separators between them.
 */
#include "catalogue/media/VqMediaPath.h"

#include "model/VqModelController.h"

#include <sstream>

std::string mediaPath(const char* prefix, unsigned modelId, const char* extension)
{
    std::ostringstream path;
    path << VqModelController::sharedInstance()->dataPath() << prefix << modelId << extension;
    return path.str();
}
