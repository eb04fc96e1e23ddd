// VqComponentIsoJump: the iso-jump behaviour; so far the least class the factory builds.
#pragma once

#include "objects/components/VqComponent.h"

class VqComponentIsoJump : public VqComponent {};
