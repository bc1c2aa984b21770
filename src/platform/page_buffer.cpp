// A buffer in its own anonymous mapping, aligned and advised for 2 MiB pages.
#include "platform/page_buffer.h"

#include <cstdint>
#include <sys/mman.h>

namespace qimtara {
namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;

} // namespace

std::shared_ptr<PageBuffer> PageBuffer::make(std::size_t size)
{
    // One large page more than needed, so that the buffer can start on a boundary of one.
    const std::size_t length = (size + 2 * kLargePage - 1) & ~(kLargePage - 1);
    void* mapping = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return nullptr;
    const auto start = (reinterpret_cast<std::uintptr_t>(mapping) + kLargePage - 1) & ~(kLargePage - 1);
    char* data = static_cast<char*>(mapping) + (start - reinterpret_cast<std::uintptr_t>(mapping));
#ifdef MADV_HUGEPAGE
    ::madvise(data, length - kLargePage, MADV_HUGEPAGE); // a refusal leaves ordinary pages
#endif
    return std::shared_ptr<PageBuffer>(new PageBuffer(mapping, length, data));
}

PageBuffer::PageBuffer(void* mapping, std::size_t length, char* data)
    : m_mapping(mapping)
    , m_length(length)
    , m_data(data)
{
}

PageBuffer::~PageBuffer() { ::munmap(m_mapping, m_length); }

} // namespace qimtara
