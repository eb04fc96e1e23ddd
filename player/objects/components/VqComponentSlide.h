// VqComponentSlide: the slide behaviour; so far the least class the factory builds.
#pragma once

#include "objects/components/VqComponent.h"

class VqComponentSlide : public VqComponent {};
