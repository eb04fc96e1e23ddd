// The attributes that hold one plain number or flag: integers, unsigned integers,
// floats, booleans and key codes. Each has a random range (variableValue), clamping
// bounds, an "empty" mark that counts only where empty values are allowed, and keyframe
// curves per object state whose value is an offset to the plain value.
#pragma once

#include "model/VqAnimationCurveMap.h"
#include "model/VqAttribute.h"

template <class T>
class VqBaseAttributeFundamental : public VqAttribute {
public:
    VqBaseAttributeFundamental(const VqKeyName& name, VqModel* owner, unsigned flags);
    // Copies value, range, bounds, empty rule, the empty mark where it counts, and
    // copies of the curves.
    VqBaseAttributeFundamental(const VqKeyName& name, VqModel* owner, const VqBaseAttributeFundamental& source);

    // "value", "variableValue", "isEmpty" and "animations".
    void collectKeys() const override;
    void pack(VqMessagePack& map) const override;
    // Stores what the file holds unclamped and silently; absent keys change nothing.
    void unpack(const VqMessagePack& map) override;
    // Loading clamps numbers into the bounds and stores silently.
    void setFromDictionary(CCObject* object) override;
    CCDictionary* dictionary() const override;
    std::vector<VqAnimationCurve*> curvesForState(int state) const override;
    // Takes ownership of curves[0] for the state; an empty vector throws
    // std::out_of_range and stores nothing.
    void setCurves(const std::vector<VqAnimationCurve*>& curves, int state) override;

    T value() const { return m_value; }
    // Clamped into the bounds; an equal value does nothing, a new one notifies.
    void setValue(T value);
    T variableValue() const { return m_variableValue; }
    T minimum() const { return m_minimum; }
    T maximum() const { return m_maximum; }
    void setMinimum(T minimum) { m_minimum = minimum; }
    void setMaximum(T maximum) { m_maximum = maximum; }
    bool emptyAllowed() const { return m_emptyAllowed; }
    void setEmptyAllowed(bool allowed) { m_emptyAllowed = allowed; }
    bool isEmpty() const { return m_emptyAllowed && m_isEmpty; }
    // The curve offset at `time` in exactly that state; 0 without a curve.
    float valueAtFrame(float time, int state) const;

protected:
    T clamped(T value) const;

    T m_value{};
    T m_variableValue{};
    T m_minimum;
    T m_maximum;
    bool m_emptyAllowed = false;
    bool m_isEmpty = false;
    VqAnimationCurveMap m_animations;
};

extern template class VqBaseAttributeFundamental<int>;
extern template class VqBaseAttributeFundamental<unsigned>;
extern template class VqBaseAttributeFundamental<float>;
extern template class VqBaseAttributeFundamental<bool>;

class VqAttributeInt : public VqAttributeIdentity<VqAttributeInt, VqBaseAttributeFundamental<int>> {
public:
    static constexpr const char kClassName[] = "VqAttributeInt";
    VqAttributeInt(const VqKeyName& name, VqModel* owner, unsigned flags = 0) : VqAttributeIdentity(name, owner, flags) {}
    VqAttributeInt(const VqKeyName& name, VqModel* owner, const VqAttributeInt& source)
        : VqAttributeIdentity(name, owner, source)
    {
    }
};

// A key code in the editor's (Qt's) numbering, compared with the codes the input
// layer maps from the keyboard.
class VqAttributeKey : public VqAttributeIdentity<VqAttributeKey, VqAttributeInt> {
public:
    static constexpr const char kClassName[] = "VqAttributeKey";
    VqAttributeKey(const VqKeyName& name, VqModel* owner) : VqAttributeIdentity(name, owner, 0u) {}
    VqAttributeKey(const VqKeyName& name, VqModel* owner, const VqAttributeKey& source)
        : VqAttributeIdentity(name, owner, source)
    {
    }
};

class VqAttributeUInt : public VqAttributeIdentity<VqAttributeUInt, VqBaseAttributeFundamental<unsigned>> {
public:
    static constexpr const char kClassName[] = "VqAttributeUInt";
    VqAttributeUInt(const VqKeyName& name, VqModel* owner, unsigned flags = 0) : VqAttributeIdentity(name, owner, flags) {}
    VqAttributeUInt(const VqKeyName& name, VqModel* owner, const VqAttributeUInt& source)
        : VqAttributeIdentity(name, owner, source)
    {
    }
};

class VqAttributeFloat : public VqAttributeIdentity<VqAttributeFloat, VqBaseAttributeFundamental<float>> {
public:
    static constexpr const char kClassName[] = "VqAttributeFloat";
    VqAttributeFloat(const VqKeyName& name, VqModel* owner, unsigned flags = 0) : VqAttributeIdentity(name, owner, flags) {}
    VqAttributeFloat(const VqKeyName& name, VqModel* owner, const VqAttributeFloat& source)
        : VqAttributeIdentity(name, owner, source)
    {
    }

    // The value spread by the range: value + variableValue * (2r - 1), r uniform in [0, 1].
    float randomValue() const;
};

class VqAttributeBool : public VqAttributeIdentity<VqAttributeBool, VqBaseAttributeFundamental<bool>> {
public:
    static constexpr const char kClassName[] = "VqAttributeBool";
    VqAttributeBool(const VqKeyName& name, VqModel* owner) : VqAttributeIdentity(name, owner, 0u) {}
    VqAttributeBool(const VqKeyName& name, VqModel* owner, const VqAttributeBool& source)
        : VqAttributeIdentity(name, owner, source)
    {
    }
};
