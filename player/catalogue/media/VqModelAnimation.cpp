/*
 * Gives an animation its speed, duration and loop attributes from a static table. It also exposes
 * its frames, the typed object children, with bounds-checked lookup, bulk removal and setters.
 */
#include "catalogue/media/VqModelAnimation.h"

const auto& VqModelAnimation::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelAnimation::m_speed, "Speed", 1.0f),
        vqAttribute(&VqModelAnimation::m_duration, "Duration"),
        vqAttribute(&VqModelAnimation::m_loop, "Loop", true),
    };
    return table;
}

VqModelAnimation::VqModelAnimation(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelAnimation::VqModelAnimation(const VqModelAnimation& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

std::shared_ptr<VqModelObject> VqModelAnimation::frame(int index) const
{
    // An out-of-range index, negative or at least the frame count, gives null. With three frames,
    // both 3 and -1 give null.
    if (index < 0 || static_cast<std::size_t>(index) >= frames().size()) {
        return nullptr;
    }
    return frames()[static_cast<std::size_t>(index)];
}

void VqModelAnimation::clearFrames()
{
    for (const auto& removed : takeTypedChildren()) {
        removeChild(removed, false);
    }
}

void VqModelAnimation::setDuration(float duration)
{
    // When the attribute is missing, the setter does nothing.
    if (m_duration) {
        m_duration->setValue(duration);
    }
}

void VqModelAnimation::setLoop(bool loop)
{
    if (m_loop) {
        m_loop->setValue(loop);
    }
}
