// VqComponentHealth: the hit points and lives of a character or unit. Scene objects
// find it among their components to hand it the damage of a contact.
#pragma once

#include "objects/components/VqComponent.h"

class VqModelComponentHealth;

class VqComponentHealth : public VqComponent {
public:
    explicit VqComponentHealth(std::shared_ptr<VqModelComponentHealth> model);
};
