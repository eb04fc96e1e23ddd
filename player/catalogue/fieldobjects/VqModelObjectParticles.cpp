#include "catalogue/fieldobjects/VqModelObjectParticles.h"

VqModelObjectParticles::VqModelObjectParticles(const std::string& name) : VqModelClass(name, 10.0f)
{
    new VqAttributeParticlesEmitters(VqKeyName("Emitters"), this);
}

// The copied "Emitters" entry came with the attributes; the emitter list fills as the
// copied children are added.
VqModelObjectParticles::VqModelObjectParticles(const VqModelObjectParticles& source) : VqModelClass(source) {}
