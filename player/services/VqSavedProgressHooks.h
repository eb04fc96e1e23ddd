// Installs the saved-progress entry points of the catalogue's service hooks
// (catalogue/VqCatalogueServices.h): ads removed, the selected character, unlocking a
// character, saving, and unlocking a lock-state key. Each hook takes the controller
// when it is called: the launch handler replaces the controller after start-up.
#pragma once

void installSavedProgressHooks();
