// Reading a file whole, keeping the operating system's error number for the platform's message.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace qimtara {

// Larger files are refused before anything is read.
constexpr qint64 kMaxWholeFileBytes = qint64(1) << 31;

// The error of a path that names a FIFO, a socket or a device: such a file may never end, or
// block the reader, so it is refused before it is read.
constexpr int kNotARegularFile = -1;

// The file's bytes, or the errno of the failure to open or read it (EISDIR for a folder,
// kNotARegularFile, EFBIG past kMaxWholeFileBytes).
struct FileBytes {
    QByteArray bytes;
    int error = 0;
};

// Sees a file's first bytes (up to kFileHeadBytes) and its size before the rest is read, and may
// throw to refuse it, so that a large file of the wrong kind is never read whole.
using FileHeadCheck = std::function<void(const QByteArray& head, qint64 size)>;
constexpr qsizetype kFileHeadBytes = 4096;

// The bytes are read once into the buffer that holds them: no copy, each page touched once. A
// file that shrinks while it is read gives the bytes that were there.
FileBytes readWholeFile(const QString& path, const FileHeadCheck& checkHead = {});

class FileStamp;

// A file's bytes read whole, with what the file was when they were read: a reader that must not
// take a file changed under it asks the stamp once it is done with the bytes.
struct StampedBytes {
    QByteArray bytes; // a large file's refer to `storage`: keep it while using them
    std::shared_ptr<const void> storage;
    std::shared_ptr<const FileStamp> stamp; // null when the read failed
    int error = 0;
};
StampedBytes readStampedFile(const QString& path, const FileHeadCheck& checkHead = {});

// The operating system's reason for errno, worded by the platform and trimmed; a missing folder
// is told apart from a missing file.
QString openFailureReason(const QString& path, int error);

// A system reason as the platform's messages carry it: without trailing spaces, line breaks or
// full stops (the error box adds the final ".").
QString trimmedReason(QString reason);

// The file's bytes; raise FileOpenError "Impossible d'ouvrir le fichier ..." when it can't be read.
QByteArray readWholeFileOrRaise(const QString& path, const FileHeadCheck& checkHead = {});
StampedBytes readStampedFileOrRaise(const QString& path, const FileHeadCheck& checkHead = {});

} // namespace qimtara
