// The one table from a placed model's class to the run-time object made for it. Each
// maker autoreleases what it makes; the instance row hands on its inner object as is.
// It knows every kind of object, so it stands above the kind folders, not in base/.
#include "objects/base/VqPObjectAsset.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/fieldobjects/VqModelObjectGatekeeper.h"
#include "catalogue/fieldobjects/VqModelObjectInstance.h"
#include "catalogue/fieldobjects/VqModelObjectLight.h"
#include "catalogue/fieldobjects/VqModelObjectLogic.h"
#include "catalogue/fieldobjects/VqModelObjectMirror.h"
#include "catalogue/fieldobjects/VqModelObjectParticles.h"
#include "catalogue/fieldobjects/VqModelObjectPath.h"
#include "catalogue/fieldobjects/VqModelObjectScreenJump.h"
#include "catalogue/fieldobjects/VqModelObjectTeleport.h"
#include "catalogue/fieldobjects/VqModelObjectTrail.h"
#include "catalogue/gameobjects/VqModelObjectFlag.h"
#include "model/VqModelController.h"
#include "objects/base/VqExactModelClass.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/effects/VqPObjectAssetFlag.h"
#include "objects/effects/VqPObjectAssetLight.h"
#include "objects/effects/VqPObjectAssetParticles.h"
#include "objects/effects/VqPObjectAssetTrail.h"
#include "objects/field/VqPObjectAssetGatekeeper.h"
#include "objects/field/VqPObjectAssetLogic.h"
#include "objects/field/VqPObjectAssetPath.h"
#include "objects/field/VqPObjectAssetScreenJump.h"
#include "objects/powerups/VqPObjectAssetMirror.h"
#include "objects/powerups/VqPObjectAssetPowerup.h"
#include "objects/powerups/VqPObjectAssetTeleport.h"
#include "objects/units/VqPObjectAssetUnit.h"
#include "services/VqLog.h"
#include "services/VqPInputController.h"
#include "services/VqPSettingsController.h"
#include "services/VqRandom.h"

#include <cmath>

namespace {

constexpr float kPlacementTime = 0.0f;

using Maker = VqPObjectAsset* (*)(const std::shared_ptr<VqModel>&);

struct FactoryRow {
    bool (*matches)(const std::shared_ptr<VqModel>&);
    Maker make;
};

// An object of the class its model names, built on the model and autoreleased. A
// constructor that takes its model class gets the model as `ModelClass`, which the
// row's test has already matched exactly.
template <class ObjectClass, class ModelClass = VqModel>
VqPObjectAsset* makeObject(const std::shared_ptr<VqModel>& model)
{
    auto* made = new ObjectClass(std::static_pointer_cast<ModelClass>(model));
    made->autorelease();
    return made;
}

// A power-up appears when its "Appearance Chance" reaches a roll of 0 to 99.
VqPObjectAsset* makePowerup(const std::shared_ptr<VqModel>& model)
{
    const int chance = modelCast<VqModelObjectAssetPowerup>(model)->appearanceChance();
    if (chance < 100 && chance < vqRandom() % 100) {
        return nullptr;
    }
    return makeObject<VqPObjectAssetPowerup>(model);
}

// A unit stands only with its obstacle asset.
VqPObjectAsset* makeUnit(const std::shared_ptr<VqModel>& model)
{
    if (modelCast<VqModelObjectAssetUnit>(model)->obstacleAsset() == nullptr) {
        return nullptr;
    }
    return makeObject<VqPObjectAssetUnit, VqModelObjectAssetUnit>(model);
}

VqPObjectAsset* makeFromInstance(const std::shared_ptr<VqModel>& model)
{
    const auto instance = modelCast<VqModelObjectInstance>(model);
    VqPObjectAsset* object = VqPObjectAsset::create(instance->reference());
    if (object != nullptr) {
        object->placeFrom(*instance);
        object->updateLocalBounds();
    }
    return object;
}

// The saved selection's character asset, when the index names one.
std::shared_ptr<VqModelAssetCharacter> selectedCharacterAsset()
{
    const std::int32_t index = VqPSettingsController::sharedInstance()->selectedCharacter();
    const auto characters = VqModelController::sharedInstance()->getModels<VqModelAssetCharacter>();
    if (index < 0 || static_cast<std::size_t>(index) >= characters.size()) {
        return nullptr;
    }
    return characters[static_cast<std::size_t>(index)];
}

// The placement as the selected character: an unregistered copy that links `selected`
// when the placement links another asset, and then a fresh copy for the object to own.
std::shared_ptr<VqModelObjectAssetCharacter> placementFor(std::shared_ptr<VqModelObjectAssetCharacter> placed,
                                                         const std::shared_ptr<VqModelAssetCharacter>& selected)
{
    if (placed->asset() != selected) {
        placed = modelCast<VqModelObjectAssetCharacter>(placed->clone(true, false));
        placed->setAsset(selected);
    }
    return VqModelController::cloneModel(*placed);
}

std::shared_ptr<VqModelObjectAssetCharacter> characterPlacement(const std::shared_ptr<VqModelObjectAssetCharacter>& placed)
{
    if (const auto selected = selectedCharacterAsset()) {
        const CCPoint scale = placed->scale(kPlacementTime, kVqStateIdle);
        return selected->hasValidCollisionShape(scale.x, scale.y) ? placementFor(placed, selected) : nullptr;
    }
    return placed->hasValidCollisionShape() ? placed : nullptr;
}

VqPObjectAsset* makeCharacter(const std::shared_ptr<VqModel>& model)
{
    const auto placed = modelCast<VqModelObjectAssetCharacter>(model);
    const auto placement = characterPlacement(placed);
    if (placement == nullptr) {
        VqLog("VqPObjectAsset: character '%s' has no usable asset or collision shape; not placed",
              placed->name().c_str());
        return nullptr;
    }
    auto* character = new VqPObjectAssetCharacter(placement);
    character->autorelease();
    VqPInputController::sharedController()->addCharacter(character);
    VqLog("character created");
    return character;
}

} // namespace

VqPObjectAsset* VqPObjectAsset::create(const std::shared_ptr<VqModel>& model)
{
    if (model == nullptr) {
        return nullptr;
    }
    // First match wins, by exact model class; any other class makes nothing.
    static const FactoryRow table[] = {
        {isExactly<VqModelObjectInstance>, makeFromInstance},
        {isExactly<VqModelObjectAssetUnit>, makeUnit},
        {isExactly<VqModelObjectAssetCharacter>, makeCharacter},
        {isExactly<VqModelObjectAssetPowerup>, makePowerup},
        {isExactly<VqModelObjectLight>, makeObject<VqPObjectAssetLight>},
        {isExactly<VqModelObjectLogic>, makeObject<VqPObjectAssetLogic>},
        {isExactly<VqModelObjectTrail>, makeObject<VqPObjectAssetTrail>},
        {isExactly<VqModelObjectFlag>, makeObject<VqPObjectAssetFlag>},
        {isExactly<VqModelObjectPath>, makeObject<VqPObjectAssetPath>},
        {isExactly<VqModelObjectTeleport>, makeObject<VqPObjectAssetTeleport, VqModelObjectTeleport>},
        {isExactly<VqModelObjectGatekeeper>, makeObject<VqPObjectAssetGatekeeper>},
        {isExactly<VqModelObjectMirror>, makeObject<VqPObjectAssetMirror>},
        {isExactly<VqModelObjectParticles>, makeObject<VqPObjectAssetParticles>},
        {isExactly<VqModelObjectScreenJump>, makeObject<VqPObjectAssetScreenJump>},
    };
    for (const FactoryRow& row : table) {
        if (row.matches(model)) {
            return row.make(model);
        }
    }
    return nullptr;
}
