// A file's state before a read, checked again after it.
#include "platform/file_stamp.h"

#include <fcntl.h>
#include <unistd.h>

namespace qimtara {

FileStamp::FileStamp(int fd, const struct stat& info, bool complete)
    : m_fd(::fcntl(fd, F_DUPFD_CLOEXEC, 0))
    , m_info(info)
    , m_complete(complete)
{
}

FileStamp::~FileStamp()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileStamp::changed() const
{
    struct stat now { };
    if (!m_complete || m_fd < 0 || ::fstat(m_fd, &now) != 0)
        return true;
    return now.st_size != m_info.st_size || now.st_mtim.tv_sec != m_info.st_mtim.tv_sec
        || now.st_mtim.tv_nsec != m_info.st_mtim.tv_nsec;
}

} // namespace qimtara
