// The power-up buttons' handler.
#include "screens/VqPScreen.h"

#include "objects/widgets/VqPObjectButtonPowerup.h"
#include "screens/VqPScreenScene.h"
#include "services/VqPSettingsController.h"

#include "catalogue/buttons/VqModelObjectButtonPowerup.h"

namespace {

// The button's power-up acts on the field; the inventory pays for it unless the use is
// unlimited. An empty inventory fires nothing.
void firePowerup(VqPScreenScene& field, const VqPObjectButtonPowerup& button)
{
    const auto& powerup = button.selectedPowerup();
    const auto& model = button.powerupModel();
    if (!powerup || !model) {
        return;
    }
    VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
    const std::int32_t count = settings.inventoryCount(powerup);
    if (model->unlimitedUse()) {
        field.spawnPowerup(powerup, model->isAboveCharacter());
    } else if (count > 0) {
        field.spawnPowerup(powerup, model->isAboveCharacter());
        settings.setInventoryCount(powerup, count - 1);
    }
}

} // namespace

void VqPScreen::onPowerupButton(CCObject* sender)
{
    auto* button = dynamic_cast<VqPObjectButtonPowerup*>(sender);
    if (button == nullptr) {
        return;
    }
    if (auto* field = dynamic_cast<VqPScreenScene*>(runningScreen())) {
        firePowerup(*field, *button);
    }
    button->startRefill();
}
