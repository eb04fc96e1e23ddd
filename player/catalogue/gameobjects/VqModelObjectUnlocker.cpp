/*
 * Applies an unlocker's effect through the catalogue services. A button unlock either marks a
 * named lock key directly or finds every scene-destination lock button that matches the current or
 * next level section. A character unlock finds characters by name and unlocks each match, saving
 * progress after each one.
 */
#include "catalogue/gameobjects/VqModelObjectUnlocker.h"

#include "catalogue/VqCatalogueServices.h"
#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/widgets/VqModelObjectLockButton.h"
#include "model/VqModelController.h"

const auto& VqModelObjectUnlocker::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectUnlocker::m_unlockType, "Unlock Type"),
        vqAttribute(&VqModelObjectUnlocker::m_object, "Object"),
    };
    return table;
}

VqModelObjectUnlocker::VqModelObjectUnlocker(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectUnlocker::VqModelObjectUnlocker(const VqModelObjectUnlocker& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

void VqModelObjectUnlocker::applyButtonUnlock() const
{
    if (unlockType() != "kButtonUnlock" || object().empty()) {
        return;
    }
    VqCatalogueServices& services = catalogueServices();
    // Any Object other than the two keywords is used as the lock-state key itself.
    if (object() != "kUnlockNext" && object() != "kUnlockCurrent") {
        services.unlockLockState(object());
        return;
    }
    // An id of 0 (no next section) is compared like any other: buttons whose "Scene"
    // is "0" are unlocked.
    const std::string scene = std::to_string(sectionToUnlock());
    for (const auto& button : VqModelController::sharedInstance()->getModels<VqModelObjectLockButton>()) {
        // Buttons without a Scene string-list attribute are skipped, because this lookup can yield
        // null.
        const auto* buttonScene = button->attributeOfClass<VqAttributeStringList>("Scene");
        if (button->destination() == "kSceneDestination" && buttonScene && buttonScene->value() == scene) {
            services.unlockLockState(button->name());
        }
    }
}

unsigned VqModelObjectUnlocker::sectionToUnlock() const
{
    const VqCatalogueServices& services = catalogueServices();
    const unsigned current = services.levelSectionId();
    // Any value other than kUnlockNext, in practice kUnlockCurrent, gives the current section id
    // itself.
    return object() == "kUnlockNext" ? services.nextLevelSectionId(current) : current;
}

void VqModelObjectUnlocker::applyCharacterUnlock() const
{
    if (unlockType() != "kCharacterUnlock" || object().empty()) {
        return;
    }
    VqCatalogueServices& services = catalogueServices();
    const auto characters = VqModelController::sharedInstance()->getModels<VqModelAssetCharacter>();
    for (std::size_t index = 0; index < characters.size(); ++index) {
        if (characters[index]->name() == object()) {
            // The character's position in the controller's model list is what gets passed. Two
            // assets with the same name would both be unlocked, each followed by its own save.
            services.unlockCharacter(static_cast<int>(index));
            services.saveProgress();
        }
    }
}
