#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/VqModelObjectGatekeeper.h"
#include "catalogue/VqModelObjectGroup.h"
#include "catalogue/VqModelObjectInstance.h"
#include "catalogue/VqModelObjectLight.h"
#include "catalogue/VqModelObjectLogic.h"
#include "catalogue/VqModelObjectMirror.h"
#include "catalogue/VqModelObjectParticles.h"
#include "catalogue/VqModelObjectPath.h"
#include "catalogue/VqModelObjectScreenJump.h"
#include "catalogue/VqModelObjectTeleport.h"
#include "catalogue/VqModelObjectTrail.h"

void registerFieldObjectClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelObjectGatekeeper>();
    registrar.add<VqModelObjectGroup>();
    registrar.add<VqModelObjectInstance>();
    registrar.add<VqModelObjectLight>();
    registrar.add<VqModelObjectLogic>();
    registrar.add<VqModelObjectMirror>();
    registrar.add<VqModelObjectParticles>();
    registrar.add<VqModelObjectParticlesEmitter>();
    registrar.add<VqModelObjectPath>();
    registrar.add<VqModelObjectScreenJump>();
    registrar.add<VqModelObjectTeleport>();
    registrar.add<VqModelObjectTrail>();
}
