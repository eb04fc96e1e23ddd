// VqModelComponentWakeup: when a unit wakes up ("kNoWakeup", "kTimeBasedWakeup",
// "kCollisionBasedWakeup") and goes back to sleep ("kNoSleep", "kDistanceBasedSleep"),
// with the distances in points those rules use.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/components/VqModelComponent.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"

#include <string>

class VqModelComponentWakeup : public VqModelClass<VqModelComponentWakeup, VqModelComponent> {
public:
    static constexpr const char kClassName[] = "VqModelComponentWakeup";

    explicit VqModelComponentWakeup(const std::string& name = "Wake Up");
    VqModelComponentWakeup(const VqModelComponentWakeup& source);

    const std::string& wakeUp() const { return attributeValue(m_wakeUp); }
    float wakeupDistance() const { return attributeValue(m_wakeupDistance); }
    const std::string& sleep() const { return attributeValue(m_sleep); }
    float sleepDistance() const { return attributeValue(m_sleepDistance); }

private:
    static const auto& attributeTable();

    VqAttributeStringList* m_wakeUp = nullptr;
    VqAttributeFloat* m_wakeupDistance = nullptr;
    VqAttributeStringList* m_sleep = nullptr;
    VqAttributeFloat* m_sleepDistance = nullptr;
};
