// The catalogue's side of the model framework: the one call, made once by the model
// controller's constructor, that registers every model class of the catalogue (class
// names, create factories, the general settings singleton and its reset). Defined in
// player/catalogue/.
#pragma once

class VqModelController;

void registerCatalogueClasses(VqModelController& controller);
