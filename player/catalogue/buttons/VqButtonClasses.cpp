#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/VqModelObjectButton.h"
#include "catalogue/VqModelObjectButtonCharacterUnlock.h"
#include "catalogue/VqModelObjectButtonKinds.h"
#include "catalogue/VqModelObjectButtonPowerup.h"
#include "catalogue/VqModelObjectButtonPurchase.h"
#include "catalogue/VqModelObjectButtonUrl.h"
#include "catalogue/VqModelObjectImage.h"

void registerButtonClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelObjectImage>();
    registrar.add<VqModelObjectButton>();
    registrar.add<VqModelObjectButtonCharacterUnlock>();
    registrar.add<VqModelObjectButtonControl>();
    registrar.add<VqModelObjectButtonFacebook>();
    registrar.add<VqModelObjectButtonPowerup>();
    registrar.add<VqModelObjectButtonPurchase>();
    registrar.add<VqModelObjectButtonRevokeConsent>();
    registrar.add<VqModelObjectButtonSoundControl>();
    registrar.add<VqModelObjectButtonSwitch>();
    registrar.add<VqModelObjectButtonUrl>();
}
