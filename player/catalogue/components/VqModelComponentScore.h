// VqModelComponentScore: which of the current scores (coins, points, distance) a
// game-field screen resets when it is set up; best and total values always stay.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/components/VqModelComponent.h"
#include "model/VqAttributeFundamental.h"

#include <string>

class VqModelComponentScore : public VqModelClass<VqModelComponentScore, VqModelComponent> {
public:
    static constexpr const char kClassName[] = "VqModelComponentScore";

    explicit VqModelComponentScore(const std::string& name = "Score");
    VqModelComponentScore(const VqModelComponentScore& source);

    bool resetCoins() const { return attributeValue(m_resetCoins); }
    bool resetPoints() const { return attributeValue(m_resetPoints); }
    bool resetDistance() const { return attributeValue(m_resetDistance); }

private:
    static const auto& attributeTable();

    VqAttributeBool* m_resetCoins = nullptr;
    VqAttributeBool* m_resetPoints = nullptr;
    VqAttributeBool* m_resetDistance = nullptr;
};
