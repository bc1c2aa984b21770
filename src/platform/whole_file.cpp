// Whole-file reads with the operating system's error number kept for the message: only regular
// files, never a blocking open, and the head checked before a large file is read.
#include "platform/whole_file.h"

#include "platform/errors.h"
#include "platform/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qimtara {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// 0 for a regular file; a folder and the other kinds of file are refused with their own error.
int kindError(const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return 0;
    return S_ISDIR(info.st_mode) ? EISDIR : kNotARegularFile;
}

int openForReading(const QByteArray& name)
{
    // Non-blocking: should the path turn into a FIFO after it was checked, the open still returns.
    int fd = -1;
    do
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Reads up to size bytes from offset; fewer only where the file ends. Sets error on a failure.
qsizetype readAt(int fd, char* data, qsizetype size, qint64 offset, int& error)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, data + done, std::size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            break;
        }
        if (n == 0)
            break; // the file shrank while we read it
        done += n;
    }
    return done;
}

} // namespace

FileBytes readWholeFile(const QString& path, const FileHeadCheck& checkHead)
{
    const QByteArray name = QFile::encodeName(path);
    // Checked before opening: opening a FIFO waits for a writer, and opening a device may act on it.
    struct stat info { };
    if (::stat(name.constData(), &info) == 0 && kindError(info) != 0)
        return {{}, kindError(info)};
    const FileDescriptor fd(openForReading(name));
    if (fd.get() < 0)
        return {{}, errno};
    if (::fstat(fd.get(), &info) != 0)
        return {{}, errno};
    if (const int kind = kindError(info))
        return {{}, kind};
    const qint64 size = info.st_size;
    int error = 0;
    if (checkHead) {
        QByteArray head(qsizetype(qMin<qint64>(size, kFileHeadBytes)), Qt::Uninitialized);
        head.truncate(readAt(fd.get(), head.data(), head.size(), 0, error));
        if (error != 0)
            return {{}, error};
        checkHead(head, size);
    }
    if (size > kMaxWholeFileBytes)
        return {{}, EFBIG};
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    bytes.truncate(readAt(fd.get(), bytes.data(), bytes.size(), 0, error));
    if (error != 0)
        return {{}, error};
    return {bytes, 0};
}

QString openFailureReason(const QString& path, int error)
{
    if (error == kNotARegularFile)
        return messages::notRegularFile();
    if (error == ENOENT && !QFileInfo(path).absoluteDir().exists())
        error = ENOTDIR; // the folder itself is missing: "path not found"
    return trimmedReason(messages::systemErrorText(error));
}

QString trimmedReason(QString reason)
{
    while (!reason.isEmpty()
           && (reason.back() == u' ' || reason.back() == u'\r' || reason.back() == u'\n'
               || reason.back() == u'.'))
        reason.chop(1);
    return reason;
}

QByteArray readWholeFileOrRaise(const QString& path, const FileHeadCheck& checkHead)
{
    FileBytes file = readWholeFile(path, checkHead);
    if (file.error != 0)
        throw FileOpenError(messages::cannotOpenFile(path, openFailureReason(path, file.error)));
    return std::move(file.bytes);
}

} // namespace qimtara
