// VqComponentMotor: the motor behaviour; so far the least class the factory builds.
#pragma once

#include "objects/components/VqComponent.h"

class VqComponentMotor : public VqComponent {};
