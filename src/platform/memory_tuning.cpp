// Allocator settings for a program that repeatedly builds and drops large line lists.
#include "platform/memory_tuning.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qimtara {

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MiB come from the heap rather than their own mapping, and the heap keeps
    // up to 128 MiB of free space at its top: a whole 32-bit run's columns fit in either.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

} // namespace qimtara
