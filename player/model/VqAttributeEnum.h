// The small enumerations the model stores as one integer under "enum": the state of
// an object-frame edge, the game's orientation and its screen adjustment. The
// attributes only store and carry the integer; unknown numbers are kept as they are.
#pragma once

#include "model/VqAttribute.h"

// What the game-field camera does at one edge of the object frame.
enum class VqObjectFrameEdgeState : int {
    kOpenEdge = 0,     // passed freely
    kBlockingEdge = 1, // the camera's movement across it is taken back
    kKillingEdge = 2,  // crossing it takes power-ups and puts characters into dying
};

enum class VqOrientation : int {
    kPortrait = 0,  // design size 640 by 1136
    kLandscape = 1, // design size 1136 by 640
};

// How the design size maps onto the window; other numbers mean "no policy".
enum class VqScreenAdjustment : int {
    kNoBorder = 0,
    kFixedHeight = 1,
    kFixedWidth = 2,
    kByAspectRatio = 3, // fixed width or height, whichever the window's shape suits
};

template <class E>
class VqBaseAttributeEnum : public VqAttribute {
public:
    VqBaseAttributeEnum(const VqKeyName& name, VqModel* owner) : VqAttribute(name, owner, 0u) {}
    VqBaseAttributeEnum(const VqKeyName& name, VqModel* owner, const VqBaseAttributeEnum& source)
        : VqAttribute(name, owner, source), m_value(source.m_value)
    {
    }

    void collectKeys() const override;
    void pack(VqMessagePack& map) const override;
    // A map without "enum" resets the value to 0.
    void unpack(const VqMessagePack& map) override;
    // {"value": "%d"}; loading reads a non-empty "value" as an integer.
    void setFromDictionary(CCObject* object) override;
    CCDictionary* dictionary() const override;

    E value() const { return static_cast<E>(m_value); }
    int number() const { return m_value; }

private:
    int m_value = 0;
};

extern template class VqBaseAttributeEnum<VqObjectFrameEdgeState>;
extern template class VqBaseAttributeEnum<VqOrientation>;
extern template class VqBaseAttributeEnum<VqScreenAdjustment>;

class VqAttributeFrameEdgeState
    : public VqAttributeIdentity<VqAttributeFrameEdgeState, VqBaseAttributeEnum<VqObjectFrameEdgeState>> {
public:
    static constexpr const char kClassName[] = "VqAttributeFrameEdgeState";
    using VqAttributeIdentity::VqAttributeIdentity;
};

class VqAttributeOrientation : public VqAttributeIdentity<VqAttributeOrientation, VqBaseAttributeEnum<VqOrientation>> {
public:
    static constexpr const char kClassName[] = "VqAttributeOrientation";
    using VqAttributeIdentity::VqAttributeIdentity;
};

class VqAttributeScreenAdjustment
    : public VqAttributeIdentity<VqAttributeScreenAdjustment, VqBaseAttributeEnum<VqScreenAdjustment>> {
public:
    static constexpr const char kClassName[] = "VqAttributeScreenAdjustment";
    using VqAttributeIdentity::VqAttributeIdentity;
};
