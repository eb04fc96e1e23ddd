// VqAttributeParticlesEmitters: the "Emitters" entry of a particles model. It holds no
// value and writes nothing: the emitters are the model's children. The editor shows
// the list under this name.
#pragma once

#include "model/VqAttribute.h"

class VqAttributeParticlesEmitters : public VqAttributeIdentity<VqAttributeParticlesEmitters, VqAttribute> {
public:
    static constexpr const char kClassName[] = "VqAttributeParticlesEmitters";

    VqAttributeParticlesEmitters(const VqKeyName& name, VqModel* owner) : VqAttributeIdentity(name, owner, 0u) {}
    VqAttributeParticlesEmitters(const VqKeyName& name, VqModel* owner, const VqAttributeParticlesEmitters& source)
        : VqAttributeIdentity(name, owner, source)
    {
    }
};
