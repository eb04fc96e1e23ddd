// VqAttributeGradient: colour stops keyed by an exact float position (0 and -0 are one
// position), read by the particle emitters. It also carries a flag that the emitters
// set on theirs; clones copy it, the model files never hold it.
#pragma once

#include "model/VqAttribute.h"

#include "base/ccTypes.h"

#include <unordered_map>

class VqAttributeGradient : public VqAttributeIdentity<VqAttributeGradient, VqAttribute> {
public:
    using Stops = std::unordered_map<float, ccColor4F>;
    static constexpr const char kClassName[] = "VqAttributeGradient";

    VqAttributeGradient(const VqKeyName& name, VqModel* owner) : VqAttributeIdentity(name, owner, 0u) {}
    VqAttributeGradient(const VqKeyName& name, VqModel* owner, const VqAttributeGradient& source)
        : VqAttributeIdentity(name, owner, source), m_stops(source.m_stops), m_flag(source.m_flag)
    {
    }

    // The base keys, then "pos", "color" and "gradients".
    void collectKeys() const override;
    // "gradients": one {"pos", "color"} map per stop; nothing at all without stops.
    void pack(VqMessagePack& map) const override;
    // Adds or overwrites the stops the file lists; the others stay.
    void unpack(const VqMessagePack& map) override;
    // "gradients": one {"pos", "r", "g", "b", "a"} dictionary per stop ("%f" texts).
    void setFromDictionary(CCObject* object) override;
    CCDictionary* dictionary() const override;

    const Stops& stops() const { return m_stops; }
    void setStop(float position, const ccColor4F& colour, bool silent);
    bool flag() const { return m_flag; }
    void setFlag(bool flag) { m_flag = flag; }

private:
    Stops m_stops;
    bool m_flag = false;
};
