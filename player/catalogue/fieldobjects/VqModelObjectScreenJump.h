// VqModelObjectScreenJump: touching it in the game field opens another screen:
// "Function" "kStartKeepScores" keeps the scores, "kStartCheckpointJump" jumps to a
// checkpoint; "Pause Current World" keeps the world to come back to.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/fieldobjects/VqModelShapedObject.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"

#include <string>

class VqModelObjectScreenJump : public VqModelClass<VqModelObjectScreenJump, VqModelShapedObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectScreenJump";

    explicit VqModelObjectScreenJump(const std::string& name = "Menu Jump");
    VqModelObjectScreenJump(const VqModelObjectScreenJump& source);

    const std::string& function() const { return attributeValue(m_function); }
    bool pauseCurrentWorld() const { return attributeValue(m_pauseCurrentWorld); }

private:
    static const auto& attributeTable();

    VqAttributeStringList* m_function = nullptr;
    VqAttributeBool* m_pauseCurrentWorld = nullptr;
};
