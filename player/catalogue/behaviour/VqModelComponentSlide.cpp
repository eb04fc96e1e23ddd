/*
 * Describes a slide component: a collision shape, an animation, an "Event" choice and a slide
 * sound, all held as attributes of one table. New objects go through create, copies through bind.
 * The sprite container it reports comes from its animation.
 */
#include "catalogue/behaviour/VqModelComponentSlide.h"

#include "catalogue/media/VqModelSpriteContainer.h"

const auto& VqModelComponentSlide::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelComponentSlide::m_collisionShape, "Collision Shape"),
        vqAttribute(&VqModelComponentSlide::m_animation, "Animation"),
        vqAttribute(&VqModelComponentSlide::m_event, "Event"),
        vqAttribute(&VqModelComponentSlide::m_slideSound, "Slide Sound"),
    };
    return table;
}

VqModelComponentSlide::VqModelComponentSlide(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelComponentSlide::VqModelComponentSlide(const VqModelComponentSlide& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

std::shared_ptr<VqModelSpriteContainer> VqModelComponentSlide::spriteContainer() const
{
    // With no animation attribute there is no container, so this returns nullptr. That holds even
    // though the override must always give a pointer back.
    return m_animation ? m_animation->spriteContainer() : nullptr;
}
