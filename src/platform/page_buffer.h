// Fresh memory for a large file's bytes, asked for in 2 MiB pages: on a virtual machine the first
// touch of each 4 KiB page of fresh memory costs more than reading the file into it (a 23 MB table:
// about 120 ms of page faults in 4 KiB pages, 9 ms in 2 MiB pages). The request concerns this
// buffer's own mapping only; where the kernel gives no large pages it is ordinary memory.
#pragma once

#include <cstddef>
#include <memory>

namespace qimtara {

class PageBuffer {
public:
    // Null when the memory cannot be had.
    static std::shared_ptr<PageBuffer> make(std::size_t size);
    ~PageBuffer();
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    char* data() const { return m_data; }

private:
    PageBuffer(void* mapping, std::size_t length, char* data);

    void* m_mapping;
    std::size_t m_length;
    char* m_data; // m_mapping rounded up to a 2 MiB boundary
};

} // namespace qimtara
