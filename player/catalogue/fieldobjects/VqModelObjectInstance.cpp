/*
 * Builds the instance's one attribute, "Reference", and answers the sprite, spawner and
 * spawn-interval questions by asking the referenced object. Each getter reads the reference once
 * into a local and checks it before use.
 */
#include "catalogue/fieldobjects/VqModelObjectInstance.h"

#include "catalogue/media/VqModelSpriteContainer.h"

const auto& VqModelObjectInstance::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectInstance::m_reference, "Reference"),
    };
    return table;
}

VqModelObjectInstance::VqModelObjectInstance(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectInstance::VqModelObjectInstance(const VqModelObjectInstance& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

std::shared_ptr<VqModelSpriteContainer> VqModelObjectInstance::spriteContainer() const
{
    const auto referenced = reference();
    // The reference is taken once, so the test and the call use the same object.
    return referenced ? referenced->spriteContainer() : nullptr;
}

bool VqModelObjectInstance::hasSpawner() const
{
    const auto referenced = reference();
    return referenced && referenced->hasSpawner();
}

float VqModelObjectInstance::spawnInterval() const
{
    const auto referenced = reference();
    return referenced ? referenced->spawnInterval() : 0.0f;
}
