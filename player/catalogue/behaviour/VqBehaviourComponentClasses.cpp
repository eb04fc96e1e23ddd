/*
 * Registers twelve behaviour component classes, from character gameplay settings to wake-up, with
 * a catalogue registrar. The function keeps no state of its own, and each class is passed only as
 * a template argument. A component class left off this list is never handed to the registrar.
 */
#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/behaviour/VqModelComponentCharacterGameplaySettings.h"
#include "catalogue/behaviour/VqModelComponentCharacterIcon.h"
#include "catalogue/behaviour/VqModelComponentDamage.h"
#include "catalogue/behaviour/VqModelComponentDeletionThreshold.h"
#include "catalogue/behaviour/VqModelComponentForcedMovement.h"
#include "catalogue/behaviour/VqModelComponentIsoJump.h"
#include "catalogue/behaviour/VqModelComponentMotor.h"
#include "catalogue/behaviour/VqModelComponentMove.h"
#include "catalogue/behaviour/VqModelComponentRotationMapper.h"
#include "catalogue/behaviour/VqModelComponentSlide.h"
#include "catalogue/behaviour/VqModelComponentSpawner.h"
#include "catalogue/behaviour/VqModelComponentWakeup.h"

// The calls follow the alphabetical order of the class names. A new component needs its header
// included above and an add line here.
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
