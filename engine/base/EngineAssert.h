// VQ_ENGINE_ASSERT: checks a contract inside the engine (reference counts, the targets of
// the scheduler and the action manager, the node tree's parent links), never data: bad
// data logs one line and carries on with a default. Active when VQ_ASSERTS is non-zero
// (test and CI builds), whatever NDEBUG says; a broken contract prints one line to
// standard error (file, line, condition, message) and aborts. Otherwise the condition is
// still compiled but never evaluated, and costs nothing.
#pragma once

#if defined(VQ_ASSERTS) && VQ_ASSERTS

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void engineAssertFailed(const char* file, int line, const char* condition, const char* message)
{
    std::fprintf(stderr, "%s:%d: engine contract broken: %s (%s)\n", file, line, message, condition);
    std::abort();
}

#define VQ_ENGINE_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : engineAssertFailed(__FILE__, __LINE__, #condition, message))

#else

#define VQ_ENGINE_ASSERT(condition, message) \
    (static_cast<void>(sizeof((condition) ? true : false)), static_cast<void>(sizeof(message)))

#endif
