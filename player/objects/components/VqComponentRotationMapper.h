// VqComponentRotationMapper: the rotation-mapper behaviour; so far the least class the factory builds.
#pragma once

#include "objects/components/VqComponent.h"

class VqComponentRotationMapper : public VqComponent {};
