// An array of plain values that grows by fixed chunks (64 KiB unless asked otherwise): growing
// never copies what is held, at most one chunk stands partly unused, and an allocation that fails
// leaves the array as it was. The long lists of the program (the search's primes, a run's values)
// live in these.
#pragma once

#include <QtGlobal>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace qimtara {

template <class T, std::size_t ChunkBytes = std::size_t(64) * 1024> class ChunkedArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    static constexpr std::size_t kChunkBytes = ChunkBytes;
    static constexpr std::size_t kChunkSize = kChunkBytes / sizeof(T);
    static_assert((kChunkSize & (kChunkSize - 1)) == 0, "a power of two keeps indexing to a shift");

    qsizetype size() const { return qsizetype(m_size); }
    bool isEmpty() const { return m_size == 0; }

    T operator[](qsizetype index) const
    {
        const auto at = std::size_t(index);
        return m_chunks[at / kChunkSize][at % kChunkSize];
    }
    T& operator[](qsizetype index)
    {
        const auto at = std::size_t(index);
        return m_chunks[at / kChunkSize][at % kChunkSize];
    }
    T back() const { return (*this)[size() - 1]; }

    // Makes room for one more value; throws std::bad_alloc, changing nothing, when it can't.
    void reserveOne()
    {
        if (m_size < m_chunks.size() * kChunkSize)
            return;
        m_chunks.reserve(m_chunks.size() + 1);
        // Not zeroed: a chunk's pages are touched only as values are written.
        m_chunks.push_back(std::make_unique_for_overwrite<T[]>(kChunkSize));
    }

    void push_back(T value)
    {
        reserveOne();
        (*this)[qsizetype(m_size)] = value;
        ++m_size;
    }

    void clear()
    {
        m_chunks.clear();
        m_chunks.shrink_to_fit();
        m_size = 0;
    }

    // Bytes held, for memory figures.
    qsizetype memoryBytes() const
    {
        return qsizetype(m_chunks.size()) * qsizetype(kChunkBytes)
            + qsizetype(m_chunks.capacity()) * qsizetype(sizeof(m_chunks[0]));
    }

private:
    std::vector<std::unique_ptr<T[]>> m_chunks;
    std::size_t m_size = 0;
};

} // namespace qimtara
