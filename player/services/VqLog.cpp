#include "services/VqLog.h"

#include <cstdarg>
#include <cstdio>

namespace {

void writeLogLine(const char* format, va_list args)
{
    char buffer[256];
    // A count of 255 keeps at most 254 characters: the historic cut of this log.
    const int written = std::vsnprintf(buffer, kVqLogMaxCharacters + 1, format, args);
    if (written < 0) {
        buffer[0] = '\0';
    }
    // One call per line, so lines from two threads never interleave.
    std::fprintf(stderr, "%s\n", buffer);
}

} // namespace

void VqLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    writeLogLine(format, args);
    va_end(args);
}

void debugLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    writeLogLine(format, args);
    va_end(args);
}
