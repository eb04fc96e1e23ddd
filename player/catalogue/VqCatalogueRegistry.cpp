/*
 * Registers the catalogue's model classes with the model controller in a fixed order. Each group
 * function adds name and creator pairs to a VqCatalogueRegistrar, which only collects them.
 * registerAll then registers the names listed in catalogueClassOrder first, in table order, and
 * afterwards every collected pair in the order it was added. A table name that no group added is
 * skipped, so the table can list more classes than are registered.
 */
#include "model/VqCatalogueRegistry.h"

#include "catalogue/VqCatalogueGroups.h"
#include "model/VqModelController.h"

#include <algorithm>

// The registration order by class name, built once on the first call as a function-local static,
// so it is complete whenever registerAll reads it.
const std::vector<std::string>& catalogueClassOrder()
{
    static const std::vector<std::string> order = {
        "VqModelGeneralSettings",
        "VqModelSprite",
        "VqModelSound",
        "VqModelFont",
        "VqModelPolygon",
        "VqModelCircle",
        "VqModelSpriteContainer",
        "VqModelAnimation",
        "VqModelAtlas",
        "VqModelAsset",
        "VqModelAssetCharacter",
        "VqModelAssetObstacle",
        "VqModelAssetPowerup",
        "VqModelLinker",
        "VqModelObject",
        "VqModelObjectAccelerometer",
        "VqModelObjectAsset",
        "VqModelObjectAssetCharacter",
        "VqModelObjectAssetPowerup",
        "VqModelObjectAssetUnit",
        "VqModelObjectBackground",
        "VqModelObjectButton",
        "VqModelObjectButtonCharacterUnlock",
        "VqModelObjectButtonControl",
        "VqModelObjectButtonFacebook",
        "VqModelObjectButtonPowerup",
        "VqModelObjectButtonPurchase",
        "VqModelObjectButtonRevokeConsent",
        "VqModelObjectButtonSoundControl",
        "VqModelObjectButtonSwitch",
        "VqModelObjectButtonUrl",
        "VqModelObjectCharacterSelector",
        "VqModelObjectEventObserver",
        "VqModelObjectFlag",
        "VqModelObjectGatekeeper",
        "VqModelObjectGroup",
        "VqModelObjectImage",
        "VqModelObjectInstance",
        "VqModelObjectLight",
        "VqModelObjectLoadingBar",
        "VqModelObjectLockButton",
        "VqModelObjectLogic",
        "VqModelObjectManipulator",
        "VqModelObjectMirror",
        "VqModelObjectParticles",
        "VqModelObjectParticlesEmitter",
        "VqModelObjectPath",
        "VqModelObjectScreenJump",
        "VqModelObjectSwipeControl",
        "VqModelObjectTeleport",
        "VqModelObjectTrail",
        "VqModelObjectUnlocker",
        "VqModelObjectLabel",
        "VqModelSdk",
        "VqModelLevelSection",
        "VqModelScreen",
        "VqModelScreenScene",
        "VqNodeScene",
        "VqNodeUI",
        "VqNodeUIStart",
        "VqModelComponentCharacterGameplaySettings",
        "VqModelComponentCharacterIcon",
        "VqModelComponentDamage",
        "VqModelComponentDeletionThreshold",
        "VqModelComponentForcedMovement",
        "VqModelComponentHealth",
        "VqModelComponentIsoJump",
        "VqModelComponentMotor",
        "VqModelComponentMove",
        "VqModelComponentRotationMapper",
        "VqModelComponentSlide",
        "VqModelComponentSpawner",
        "VqModelComponentWakeup",
        "VqModelComponentScore",
    };
    return order;
}

void VqCatalogueRegistrar::registerAll()
{
    for (const std::string& className : catalogueClassOrder()) {
        // When two collected entries share a name, find_if stops at the first one added, so that
        // entry's creator is the one registered in table order.
        auto added = std::find_if(m_classes.begin(), m_classes.end(),
                                  [&](const auto& entry) { return entry.first == className; });
        // A table name with no collected entry is skipped here; it is registered only if a group
        // added it.
        if (added != m_classes.end()) {
            m_controller.registerModelClass(added->first, added->second);
        }
    }
    // A name registered above keeps its creator; these only add what the table lacks.
    for (const auto& [className, creator] : m_classes) {
        m_controller.registerModelClass(className, creator);
    }
}

void registerCatalogueClasses(VqModelController& controller)
{
    // The registrar only collects pairs until registerAll, so every group function must run before
    // that last call, or its classes are never registered.
    VqCatalogueRegistrar registrar(controller);
    registerSettingsClasses(registrar);
    registerMediaClasses(registrar);
    registerObjectClasses(registrar);
    registerComponentClasses(registrar);
    registerAssetClasses(registrar);
    registerButtonClasses(registrar);
    registerScreenClasses(registrar);
    registerGameObjectClasses(registrar);
    registerFieldObjectClasses(registrar);
    registerWidgetClasses(registrar);
    registerNodeClasses(registrar);
    registerBehaviourComponentClasses(registrar);
    // Must come last: it reads the pairs that all the group calls above have added.
    registrar.registerAll();
}
