/*
 * Reports a failed VQ_ASSERT on standard error and flushes before aborting so the message is not
 * lost.
 */
#include "model/VqAssert.h"

#include <cstdio>
#include <cstdlib>

void vqAssertFailed(const char* file, int line, const char* condition, const char* message)
{
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}
