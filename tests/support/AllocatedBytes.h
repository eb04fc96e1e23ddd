// The bytes the process holds allocated right now, for tests that watch memory over a
// long run: the sanitizer allocator's own count under AddressSanitizer (its heap is not
// glibc's), else glibc's `mallinfo2` in-use total of the main arena. Neither counts the
// other threads' glibc arenas, so a test compares figures taken at like moments.
#pragma once

#include <cstddef>

std::size_t allocatedBytes();
