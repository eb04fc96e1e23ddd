// The level section after another in the same game-field screen, for the buttons that
// unlock or lead to the next one.
#include "screens/VqPScreensController.h"

#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "model/VqModelController.h"

#include <algorithm>

std::uint32_t VqPScreensController::nextLevelSectionId(std::uint32_t id) const
{
    if (id == 0) {
        return 0;
    }
    const auto sections = VqModelController::sharedInstance()->getModels<VqModelLevelSection>();
    const auto current = std::find_if(sections.begin(), sections.end(), [id](const auto& section) {
        return section->id() == id;
    });
    if (current == sections.end()) {
        return 0;
    }
    const std::shared_ptr<VqModel> scene = parentScreenScene(**current);
    if (!scene) {
        return 0;
    }
    const auto next = std::find_if(std::next(current), sections.end(), [&scene](const auto& section) {
        return section->hasParent(scene);
    });
    return next != sections.end() ? (*next)->id() : 0;
}
