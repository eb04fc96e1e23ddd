/*
 * Registers every button model class with the catalogue registrar: the image base class, the plain
 * button, then the button kinds in alphabetical order. There are eleven classes, and each is added
 * by type. A new button kind takes effect here only once it has its own line.
 */
#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/buttons/VqModelObjectButtonCharacterUnlock.h"
#include "catalogue/buttons/VqModelObjectButtonKinds.h"
#include "catalogue/buttons/VqModelObjectButtonPowerup.h"
#include "catalogue/buttons/VqModelObjectButtonPurchase.h"
#include "catalogue/buttons/VqModelObjectButtonUrl.h"
#include "catalogue/buttons/VqModelObjectImage.h"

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
