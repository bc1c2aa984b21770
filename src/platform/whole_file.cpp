// Whole-file reads and views with the operating system's error number kept for the message: only
// regular files, never a blocking open, and the head checked before a large file is read.
#include "platform/whole_file.h"

#include "platform/errors.h"
#include "platform/file_stamp.h"
#include "platform/messages.h"
#include "platform/page_buffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <memory>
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

// An open regular file, its head checked: the start every whole-file read shares.
struct OpenedFile {
    std::unique_ptr<FileDescriptor> fd;
    struct stat info { };
    int error = 0;
};

OpenedFile openChecked(const QString& path, const FileHeadCheck& checkHead)
{
    const QByteArray name = QFile::encodeName(path);
    OpenedFile file;
    // Checked before opening: opening a FIFO waits for a writer, and opening a device may act on it.
    if (::stat(name.constData(), &file.info) == 0 && kindError(file.info) != 0)
        return {nullptr, {}, kindError(file.info)};
    file.fd = std::make_unique<FileDescriptor>(openForReading(name));
    if (file.fd->get() < 0 || ::fstat(file.fd->get(), &file.info) != 0)
        return {nullptr, {}, errno};
    if (const int kind = kindError(file.info))
        return {nullptr, {}, kind};
    if (checkHead) {
        QByteArray head(qsizetype(qMin<qint64>(file.info.st_size, kFileHeadBytes)), Qt::Uninitialized);
        int error = 0;
        head.truncate(readAt(file.fd->get(), head.data(), head.size(), 0, error));
        if (error != 0)
            return {nullptr, {}, error};
        checkHead(head, file.info.st_size);
    }
    if (file.info.st_size > kMaxWholeFileBytes)
        return {nullptr, {}, EFBIG};
    return file;
}

[[noreturn]] void raiseOpenFailure(const QString& path, int error) { throw FileOpenError(path, error); }

FileBytes readOpened(const OpenedFile& file)
{
    int error = 0;
    QByteArray bytes(qsizetype(file.info.st_size), Qt::Uninitialized);
    bytes.truncate(readAt(file.fd->get(), bytes.data(), bytes.size(), 0, error));
    if (error != 0)
        return {{}, error};
    return {std::move(bytes), 0};
}

// A file of several large pages is read into a PageBuffer; nothing (no storage) otherwise.
constexpr qint64 kLargeFileBytes = qint64(4) << 20;

StampedBytes readLargeOpened(const OpenedFile& file)
{
    if (file.info.st_size < kLargeFileBytes)
        return {};
    std::shared_ptr<PageBuffer> buffer = PageBuffer::make(std::size_t(file.info.st_size));
    if (!buffer)
        return {};
    int error = 0;
    const qsizetype done = readAt(file.fd->get(), buffer->data(), qsizetype(file.info.st_size), 0, error);
    if (error != 0)
        return {{}, std::move(buffer), nullptr, error};
    return {QByteArray::fromRawData(buffer->data(), done), std::move(buffer), nullptr, 0};
}

} // namespace

FileBytes readWholeFile(const QString& path, const FileHeadCheck& checkHead)
{
    const OpenedFile file = openChecked(path, checkHead);
    return file.error != 0 ? FileBytes{{}, file.error} : readOpened(file);
}

StampedBytes readStampedFile(const QString& path, const FileHeadCheck& checkHead)
{
    const OpenedFile file = openChecked(path, checkHead);
    if (file.error != 0)
        return {{}, nullptr, nullptr, file.error};
    StampedBytes read = readLargeOpened(file);
    if (!read.storage) {
        FileBytes small = readOpened(file); // a small file, or no buffer to be had
        read = {std::move(small.bytes), nullptr, nullptr, small.error};
    }
    if (read.error != 0)
        return {{}, nullptr, nullptr, read.error};
    const bool complete = read.bytes.size() == qsizetype(file.info.st_size);
    read.stamp = std::make_shared<const FileStamp>(file.fd->get(), file.info, complete);
    return read;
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
        raiseOpenFailure(path, file.error);
    return std::move(file.bytes);
}

StampedBytes readStampedFileOrRaise(const QString& path, const FileHeadCheck& checkHead)
{
    StampedBytes file = readStampedFile(path, checkHead);
    if (file.error != 0)
        raiseOpenFailure(path, file.error);
    return file;
}

} // namespace qimtara
