// Mapped files and the bus-error guard that keeps a file cut under a mapping from ending the
// process: a fault inside a guarded mapping replaces the rest of it with zero pages and marks it.
#include "platform/mapped_file.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace qimtara {
namespace {

// The guarded mappings, read by the signal handler without locks; slots are claimed under a
// mutex by the threads that map and unmap.
struct GuardedRange {
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::size_t> length{0};
    std::atomic<bool> cut{false};
};
constexpr int kGuardedRanges = 64;
GuardedRange g_ranges[kGuardedRanges];
std::mutex g_rangesMutex;
struct sigaction g_previous { };

// A bus error outside every guarded mapping is not ours: the previous handler, or the default
// action, deals with it.
void passOn(int signal, siginfo_t* info, void* context)
{
    if (g_previous.sa_flags & SA_SIGINFO) {
        if (g_previous.sa_sigaction != nullptr) {
            g_previous.sa_sigaction(signal, info, context);
            return;
        }
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(signal);
        return;
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void onBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    for (GuardedRange& range : g_ranges) {
        const std::uintptr_t start = range.start.load();
        const std::size_t length = range.length.load();
        if (start == 0 || address - start >= length)
            continue;
        // Zero pages from the faulting one to the mapping's end: the read that faulted goes on
        // reading zeros, which the readers check like any other bytes.
        const std::uintptr_t from = address & ~(page - 1);
        void* zeros = ::mmap(reinterpret_cast<void*>(from), start + length - from, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            range.cut.store(true);
            return;
        }
    }
    passOn(signal, info, context);
}

void installGuardOnce()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action { };
        action.sa_sigaction = &onBusError;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &g_previous);
    });
}

int claimRange(const char* data, std::size_t length)
{
    const std::lock_guard<std::mutex> lock(g_rangesMutex);
    for (int i = 0; i < kGuardedRanges; ++i) {
        if (g_ranges[i].start.load() == 0) {
            g_ranges[i].cut.store(false);
            g_ranges[i].length.store(length);
            g_ranges[i].start.store(reinterpret_cast<std::uintptr_t>(data));
            return i;
        }
    }
    return -1;
}

void releaseRange(int slot)
{
    const std::lock_guard<std::mutex> lock(g_rangesMutex);
    g_ranges[slot].start.store(0);
    g_ranges[slot].length.store(0);
}

std::size_t mappedLength(qsizetype size)
{
    const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
    return (std::size_t(size) + page - 1) & ~(page - 1);
}

} // namespace

std::shared_ptr<const MappedFile> MappedFile::map(int fd, const struct stat& info)
{
    const qsizetype size = qsizetype(info.st_size);
    if (size <= 0)
        return nullptr;
    installGuardOnce();
    // Populated: the whole file is read anyway, and one call that maps every page costs far less
    // than a fault for each.
    void* data = ::mmap(nullptr, mappedLength(size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (data == MAP_FAILED)
        return nullptr;
    const int slot = claimRange(static_cast<const char*>(data), mappedLength(size));
    const int kept = slot < 0 ? -1 : ::dup(fd);
    if (kept < 0) { // unguarded, it could end the process: the caller reads the file instead
        if (slot >= 0)
            releaseRange(slot);
        ::munmap(data, mappedLength(size));
        return nullptr;
    }
    return std::shared_ptr<const MappedFile>(
        new MappedFile(kept, info, static_cast<const char*>(data), size, slot));
}

MappedFile::MappedFile(int fd, const struct stat& info, const char* data, qsizetype size, int slot)
    : m_fd(fd)
    , m_info(info)
    , m_data(data)
    , m_size(size)
    , m_slot(slot)
{
}

MappedFile::~MappedFile()
{
    releaseRange(m_slot);
    ::munmap(const_cast<char*>(m_data), mappedLength(m_size));
    ::close(m_fd);
}

bool MappedFile::changed() const
{
    if (g_ranges[m_slot].cut.load())
        return true;
    struct stat now { };
    if (::fstat(m_fd, &now) != 0)
        return true;
    return now.st_size != m_info.st_size || now.st_mtim.tv_sec != m_info.st_mtim.tv_sec
        || now.st_mtim.tv_nsec != m_info.st_mtim.tv_nsec;
}

} // namespace qimtara
