// What a file was when it was read: its size and modification time, and its descriptor kept open,
// so that a reader can tell afterwards whether the file was cut, extended or written to meanwhile.
#pragma once

#include <sys/stat.h>

namespace qimtara {

class FileStamp {
public:
    // Keeps a duplicate of fd; `info` is the file's state before the read, `complete` false when
    // the read ended early (the file shrank under it).
    FileStamp(int fd, const struct stat& info, bool complete);
    ~FileStamp();
    FileStamp(const FileStamp&) = delete;
    FileStamp& operator=(const FileStamp&) = delete;

    // True when what was read may not be what the file holds: it ended early, or the file's size
    // or modification time is not what it was before the read.
    bool changed() const;

private:
    int m_fd;
    struct stat m_info;
    bool m_complete;
};

} // namespace qimtara
