/*
 * Holds the screen jump's two attributes in a static table and gives a new jump a 60-point outline
 * box, while a copy binds its attributes and takes the base's default outline.
 */
#include "catalogue/fieldobjects/VqModelObjectScreenJump.h"

const auto& VqModelObjectScreenJump::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectScreenJump::m_function, "Function"),
        vqAttribute(&VqModelObjectScreenJump::m_pauseCurrentWorld, "Pause Current World"),
    };
    return table;
}

VqModelObjectScreenJump::VqModelObjectScreenJump(const std::string& name) : VqModelClass(name, 60.0f)
{
    attributeTable().create(*this);
}

VqModelObjectScreenJump::VqModelObjectScreenJump(const VqModelObjectScreenJump& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}
