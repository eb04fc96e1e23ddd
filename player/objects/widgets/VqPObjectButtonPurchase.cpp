#include "objects/widgets/VqPObjectButtonPurchase.h"

#include "catalogue/buttons/VqModelObjectButtonPurchase.h"
#include "model/VqModelController.h"
#include "services/VqLockStates.h"

void VqPObjectButtonPurchase::relockPerGamePurchases()
{
    for (const auto& model : VqModelController::sharedInstance()->getModels<VqModelObjectButtonPurchase>()) {
        if (model->oneTimePurchase() == "kPerGamePurchase") {
            lockState(model->name()) = true;
        }
    }
}
