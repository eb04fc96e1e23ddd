// VQ_ASSERT: checks a contract of the player's own code (which thread owns the model
// graph, attribute tables naming attributes that exist, ...). A broken contract is a bug
// of ours, never bad game data: bad data is logged and replaced by a default instead.
// On when the build defines VQ_ASSERTS (test and CI builds, whatever NDEBUG says); off in
// the shipped program, where the condition is not evaluated.
#pragma once

// Prints "file:line: assertion failed: condition (message)" to standard error and aborts.
[[noreturn]] void vqAssertFailed(const char* file, int line, const char* condition, const char* message);

#if defined(VQ_ASSERTS) && VQ_ASSERTS
#define VQ_ASSERT(condition, message)                                                                                  \
    ((condition) ? static_cast<void>(0) : vqAssertFailed(__FILE__, __LINE__, #condition, message))
#else
#define VQ_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
