/*
 * Holds an event observer's six settings in one attribute table with their display names and
 * defaults, such as 1000 for both Limit Number and Time. Both constructors go through that table.
 */
#include "catalogue/gameobjects/VqModelObjectEventObserver.h"

const auto& VqModelObjectEventObserver::attributeTable()
{
    using Self = VqModelObjectEventObserver;
    // This is a function-local static, so the table is built once, on the first call, and shared
    // by every instance.
    static const VqAttributeTable table{
        vqAttribute(&Self::m_eventType, "Event Type"),
        vqAttribute(&Self::m_limitNumber, "Limit Number", 1000.0f),
        vqAttribute(&Self::m_playsBeforeRedirect, "Plays Before Redirect", 1.0f),
        vqAttribute(&Self::m_time, "Time", 1000u),
        vqAttribute(&Self::m_function, "Function"),
        vqAttribute(&Self::m_pauseCurrentWorld, "Pause Current World", true),
    };
    return table;
}

VqModelObjectEventObserver::VqModelObjectEventObserver(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectEventObserver::VqModelObjectEventObserver(const VqModelObjectEventObserver& source)
    : VqModelClass(source)
{
    attributeTable().bind(*this);
}
