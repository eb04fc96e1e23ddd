// VqModelObjectEventObserver: a watcher placed on a screen that reacts to a game event
// ("Event Type": game over, a timeout after "Time" milliseconds, a number of plays, ...)
// by running a "Function", after "Plays Before Redirect" plays or up to "Limit Number".
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/objects/VqModelObject.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"

#include <string>

class VqModelObjectEventObserver : public VqModelClass<VqModelObjectEventObserver, VqModelObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectEventObserver";

    explicit VqModelObjectEventObserver(const std::string& name = "Event Observer");
    VqModelObjectEventObserver(const VqModelObjectEventObserver& source);

    // 60 by 60 whatever the time.
    CCSize contentSize(float) const override { return {60.0f, 60.0f}; }

    const std::string& eventType() const { return attributeValue(m_eventType); }
    float limitNumber() const { return attributeValue(m_limitNumber); }
    float playsBeforeRedirect() const { return attributeValue(m_playsBeforeRedirect); }
    // Milliseconds.
    unsigned time() const { return attributeValue(m_time); }
    const std::string& function() const { return attributeValue(m_function); }
    bool pauseCurrentWorld() const { return attributeValue(m_pauseCurrentWorld); }

private:
    static const auto& attributeTable();

    VqAttributeStringList* m_eventType = nullptr;
    VqAttributeFloat* m_limitNumber = nullptr;
    VqAttributeFloat* m_playsBeforeRedirect = nullptr;
    VqAttributeUInt* m_time = nullptr;
    VqAttributeStringList* m_function = nullptr;
    VqAttributeBool* m_pauseCurrentWorld = nullptr;
};
