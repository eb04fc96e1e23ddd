// Installs the saved-progress entry points of the catalogue's service hooks
// (catalogue/VqCatalogueServices.h): ads removed, the selected character, unlocking a
// character, saving, and unlocking a lock-state key. Each hook takes the controller
// when it is called: the launch handler replaces the controller after start-up.
// The start-up road installs them with the controller it makes and removes them when
// the run ends, so that no hook outlives the run's saved progress.
#pragma once

void installSavedProgressHooks();
// Puts those hooks back to the catalogue's defaults; the other hooks stay.
void removeSavedProgressHooks();
