// Whole-file reads with the operating system's error number kept for the message.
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

constexpr qint64 kMaxFileBytes = qint64(1) << 31;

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

} // namespace

FileBytes readWholeFile(const QString& path)
{
    FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return {{}, errno};
    struct stat info { };
    if (::fstat(fd.get(), &info) != 0)
        return {{}, errno};
    if (S_ISDIR(info.st_mode))
        return {{}, EISDIR};
    if (info.st_size > kMaxFileBytes)
        return {{}, EFBIG};
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {{}, errno};
        if (n == 0)
            break; // the file shrank while we read it
        done += n;
    }
    bytes.truncate(done);
    return {bytes, 0};
}

QString openFailureReason(const QString& path, int error)
{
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

QByteArray readWholeFileOrRaise(const QString& path)
{
    FileBytes file = readWholeFile(path);
    if (file.error != 0)
        throw FileOpenError(messages::cannotOpenFile(path, openFailureReason(path, file.error)));
    return std::move(file.bytes);
}

} // namespace qimtara
