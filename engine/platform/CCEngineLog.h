// The engine's own one-line diagnostic output: "[engine] <text>" on standard error.
// The engine knows nothing of the player's log.
#pragma once

void ccEngineLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
