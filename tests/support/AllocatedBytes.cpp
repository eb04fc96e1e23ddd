#include "AllocatedBytes.h"

#if defined(__SANITIZE_ADDRESS__)
#define VQ_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VQ_ASAN_HEAP 1
#endif
#endif

#ifdef VQ_ASAN_HEAP
// The sanitizer runtime exports it; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

std::size_t allocatedBytes()
{
#ifdef VQ_ASAN_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}
