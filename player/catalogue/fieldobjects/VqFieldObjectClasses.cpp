/*
 * Registers the twelve field-object classes with the catalogue registrar, one add call per class.
 * The list is the one place that ties these headers to the registrar.
 */
#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/fieldobjects/VqModelObjectGatekeeper.h"
#include "catalogue/fieldobjects/VqModelObjectGroup.h"
#include "catalogue/fieldobjects/VqModelObjectInstance.h"
#include "catalogue/fieldobjects/VqModelObjectLight.h"
#include "catalogue/fieldobjects/VqModelObjectLogic.h"
#include "catalogue/fieldobjects/VqModelObjectMirror.h"
#include "catalogue/fieldobjects/VqModelObjectParticles.h"
#include "catalogue/fieldobjects/VqModelObjectPath.h"
#include "catalogue/fieldobjects/VqModelObjectScreenJump.h"
#include "catalogue/fieldobjects/VqModelObjectTeleport.h"
#include "catalogue/fieldobjects/VqModelObjectTrail.h"

void registerFieldObjectClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelObjectGatekeeper>();
    registrar.add<VqModelObjectGroup>();
    registrar.add<VqModelObjectInstance>();
    registrar.add<VqModelObjectLight>();
    registrar.add<VqModelObjectLogic>();
    registrar.add<VqModelObjectMirror>();
    registrar.add<VqModelObjectParticles>();
    // The emitter class is registered beside the particles class, since a particles object keeps
    // its emitters as children of that class.
    registrar.add<VqModelObjectParticlesEmitter>();
    registrar.add<VqModelObjectPath>();
    registrar.add<VqModelObjectScreenJump>();
    registrar.add<VqModelObjectTeleport>();
    registrar.add<VqModelObjectTrail>();
}
