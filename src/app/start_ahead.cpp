#include "app/start_ahead.h"

#ifdef QIMTARA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <cstdint>
#include <cstdlib> // defines __GLIBC__ where the C library is glibc
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qimtara::app {
namespace {

// Blocks up to this size come from the heap; a larger one is mapped apart, as before. It holds the
// window's picture on a screen scaled 2x (13.8 MB) and is where glibc's own adaptive threshold
// settles once such a block has been freed; the free memory kept at the top of the heap follows it
// as glibc's would.
constexpr int kHeapBlockLimit = 16 << 20;

void mapAhead(void* block, std::size_t size)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (std::uintptr_t(block) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(block) + size) & ~(page - 1);
    if (end <= begin)
        return;
#ifdef MADV_POPULATE_WRITE
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a page address rounded from the block's own
    if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0)
        return;
#endif
    // A kernel older than 5.14: the pages are touched one by one, still ahead of the window (and on
    // the second core where there is one). The block is nobody else's until wait().
    for (std::uintptr_t at = begin; at < end; at += page)
        // NOLINTNEXTLINE(performance-no-int-to-ptr): as above, each page of the block in turn
        *reinterpret_cast<volatile char*>(at) = 0;
}

} // namespace

StartAhead::StartAhead()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, 2 * kHeapBlockLimit);
#endif
    m_heap = std::malloc(kFirstWindowHeap);
    auto work = [heap = m_heap] {
#ifdef QIMTARA_HAVE_FONTCONFIG
        FcInit();
#endif
        if (heap)
            mapAhead(heap, kFirstWindowHeap);
    };
    // On a single core a thread would only take turns with the start it should run beside.
    if (std::thread::hardware_concurrency() >= 2) {
        try {
            m_worker = std::thread(work);
            return;
        } catch (const std::system_error&) {
            // No thread to be had: the work is done here.
        }
    }
    work(); // here, then: the mapping still spares the faults
}

StartAhead::~StartAhead() { wait(); }

void StartAhead::handBackUnused()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void StartAhead::wait()
{
    if (m_worker.joinable())
        m_worker.join();
    std::free(m_heap); // mapped, it stays in the heap for the window's blocks
    m_heap = nullptr;
}

} // namespace qimtara::app
