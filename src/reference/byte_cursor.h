// A bounds-checked little-endian reader over a packet's bytes: every read first checks that
// the bytes are there, and a short read fails with what was being read and where.
#pragma once

#include "reference/cds_error.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qimtara::reference {

// What was being read when the bytes ran out, in the window's French and the command line's English.
struct Reading {
    const char* french;
    const char* english;
};

class ByteCursor {
public:
    ByteCursor(const char* data, std::size_t size, std::size_t pos = 0)
        : m_data(data)
        , m_size(size)
        , m_pos(pos)
    {
    }

    std::size_t pos() const { return m_pos; }
    std::size_t remaining() const { return m_size - m_pos; }
    const char* here() const { return m_data + m_pos; }

    void need(std::size_t n, Reading what) const
    {
        if (n > m_size - m_pos)
            truncated(what);
    }
    const char* take(std::size_t n, Reading what)
    {
        need(n, what);
        const char* p = m_data + m_pos;
        m_pos += n;
        return p;
    }
    std::uint8_t u8(Reading what) { return static_cast<std::uint8_t>(*take(1, what)); }
    std::uint16_t u16(Reading what) { return std::uint16_t(unsignedLe(take(2, what), 2)); }
    std::uint32_t u32(Reading what) { return std::uint32_t(unsignedLe(take(4, what), 4)); }
    // An unsigned value of 1, 2 or 4 bytes (a length prefix).
    std::uint32_t prefix(int width, Reading what)
    {
        return std::uint32_t(unsignedLe(take(width, what), width));
    }

    static std::uint64_t unsignedLe(const char* p, int size)
    {
        std::uint64_t value = 0;
        std::memcpy(&value, p, size); // the packet is little-endian, and so is every host we build for
        return value;
    }

private:
    [[noreturn]] void truncated(Reading what) const;

    const char* m_data;
    std::size_t m_size;
    std::size_t m_pos;
};

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the packet reader assumes a little-endian host");

} // namespace qimtara::reference
