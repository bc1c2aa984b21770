// Reads and writes on a file descriptor, every byte or a StreamError.
#include "cli/stream_device.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace qimtara::cli {
namespace {

std::string describe(const char* stream, bool writing, int error)
{
    // The system's own words for the cause, in English: the program never sets a C locale.
    return std::string(writing ? "cannot write " : "cannot read ") + stream + ": " + std::strerror(error);
}

} // namespace

StreamError::StreamError(const char* stream, bool writing, int error)
    : std::runtime_error(describe(stream, writing, error))
{
}

QString StreamError::message() const { return QString::fromUtf8(what()); }

FileDescriptorDevice::FileDescriptorDevice(int descriptor, const char* stream, OpenMode mode)
    : m_descriptor(descriptor)
    , m_stream(stream)
{
    open(mode);
}

void FileDescriptorDevice::fail(bool writing, int error)
{
    m_failed = true;
    throw StreamError(m_stream, writing, error);
}

qint64 FileDescriptorDevice::readData(char* data, qint64 maxSize)
{
    if (m_failed)
        return -1;
    for (;;) {
        const ssize_t count = ::read(m_descriptor, data, size_t(maxSize));
        if (count > 0)
            return count;
        if (count == 0)
            return -1; // the end of the input: no more bytes will come
        if (errno != EINTR)
            fail(false, errno);
    }
}

qint64 FileDescriptorDevice::writeData(const char* data, qint64 size)
{
    if (m_failed)
        return -1;
    qint64 written = 0;
    while (written < size) {
        // A short write is continued; the call that cannot go on reports why.
        const ssize_t count = ::write(m_descriptor, data + written, size_t(size - written));
        if (count > 0)
            written += count;
        else if (count == 0)
            fail(true, ENOSPC);
        else if (errno != EINTR)
            fail(true, errno);
    }
    return written;
}

} // namespace qimtara::cli
