#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/settings/VqModelGeneralSettings.h"
#include "catalogue/settings/VqModelSdk.h"
#include "model/VqModelController.h"

void registerSettingsClasses(VqCatalogueRegistrar& registrar)
{
    // Loading a settings record fills the one settings model of the run.
    registrar.add(VqModelGeneralSettings::kClassName, [] { return std::shared_ptr<VqModel>(VqModelGeneralSettings::sharedInstance()); });
    registrar.controller().setGeneralSettingsClass(typeHashOf<VqModelGeneralSettings>(), &VqModelGeneralSettings::reset);
    registrar.add<VqModelSdk>();
}
