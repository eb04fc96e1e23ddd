// The stored text of the game package's password, as the start-up code and the loading
// thread hand it to the model controller's loading calls (which turn it into the
// password with VqModelController::unscramblePassword). Package writers derive the same
// password from it.
#pragma once

inline constexpr char kStoredPackagePassword[] = "__QISZPOQ_UPLAIFAY__";
