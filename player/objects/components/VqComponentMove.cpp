#include "objects/components/VqComponentMove.h"

void VqComponentMove::activate(bool active, bool)
{
    setActive(active);
}
