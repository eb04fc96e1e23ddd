#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/VqModelComponentCharacterGameplaySettings.h"
#include "catalogue/VqModelComponentCharacterIcon.h"
#include "catalogue/VqModelComponentDamage.h"
#include "catalogue/VqModelComponentDeletionThreshold.h"
#include "catalogue/VqModelComponentForcedMovement.h"
#include "catalogue/VqModelComponentIsoJump.h"
#include "catalogue/VqModelComponentMotor.h"
#include "catalogue/VqModelComponentMove.h"
#include "catalogue/VqModelComponentRotationMapper.h"
#include "catalogue/VqModelComponentSlide.h"
#include "catalogue/VqModelComponentSpawner.h"
#include "catalogue/VqModelComponentWakeup.h"

void registerBehaviourComponentClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelComponentCharacterGameplaySettings>();
    registrar.add<VqModelComponentCharacterIcon>();
    registrar.add<VqModelComponentDamage>();
    registrar.add<VqModelComponentDeletionThreshold>();
    registrar.add<VqModelComponentForcedMovement>();
    registrar.add<VqModelComponentIsoJump>();
    registrar.add<VqModelComponentMotor>();
    registrar.add<VqModelComponentMove>();
    registrar.add<VqModelComponentRotationMapper>();
    registrar.add<VqModelComponentSlide>();
    registrar.add<VqModelComponentSpawner>();
    registrar.add<VqModelComponentWakeup>();
}
