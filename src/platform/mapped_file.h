// A regular file mapped read-only into memory: reading it copies nothing and touches no fresh
// memory (on a virtual machine the first write to a fresh page is the dearest part of a read).
// Should the file be cut while it is mapped, the pages past its new end read as zeros instead of
// ending the process with SIGBUS, and the mapping reports that its file changed.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <sys/stat.h>

namespace qimtara {

class MappedFile {
public:
    // Maps an open file descriptor of a regular file of `size` bytes (size > 0); the descriptor is
    // kept. Null when the file cannot be mapped (the caller then reads it instead).
    static std::shared_ptr<const MappedFile> map(int fd, const struct stat& info);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // The bytes, without a copy: valid for as long as this object lives.
    QByteArray bytes() const { return QByteArray::fromRawData(m_data, m_size); }
    // True when the file was cut (its pages past the cut now read as zeros) or written to since
    // it was mapped: what was read from it may not be what it holds.
    bool changed() const;

private:
    MappedFile(int fd, const struct stat& info, const char* data, qsizetype size, int slot);

    int m_fd;
    struct stat m_info;
    const char* m_data;
    qsizetype m_size;
    int m_slot; // in the bus-error guard's table
};

} // namespace qimtara
