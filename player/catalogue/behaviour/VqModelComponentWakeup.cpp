/*
 * Describes a wake-up component: a wake rule and a sleep rule, each chosen from a string list,
 * with a float distance for each. All four attributes come from one static table. The named
 * constructor creates them and the copy constructor binds them.
 */
#include "catalogue/behaviour/VqModelComponentWakeup.h"

const auto& VqModelComponentWakeup::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelComponentWakeup::m_wakeUp, "Wake Up"),
        vqAttribute(&VqModelComponentWakeup::m_wakeupDistance, "Wakeup Distance"),
        vqAttribute(&VqModelComponentWakeup::m_sleep, "Sleep"),
        vqAttribute(&VqModelComponentWakeup::m_sleepDistance, "Sleep Distance"),
    };
    return table;
}

VqModelComponentWakeup::VqModelComponentWakeup(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelComponentWakeup::VqModelComponentWakeup(const VqModelComponentWakeup& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}
