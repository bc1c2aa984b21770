// Reading a file whole, keeping the operating system's error number for the platform's message.
#pragma once

#include <QByteArray>
#include <QString>

namespace qimtara {

// The file's bytes, or the errno of the failure to open or read it (EISDIR for a folder).
struct FileBytes {
    QByteArray bytes;
    int error = 0;
};
FileBytes readWholeFile(const QString& path);

// The operating system's reason for errno, worded by the platform and trimmed; a missing folder
// is told apart from a missing file.
QString openFailureReason(const QString& path, int error);

// A system reason as the platform's messages carry it: without trailing spaces, line breaks or
// full stops (the error box adds the final ".").
QString trimmedReason(QString reason);

// The file's bytes; raises FileOpenError "Impossible d'ouvrir le fichier ..." when it can't be read.
QByteArray readWholeFileOrRaise(const QString& path);

} // namespace qimtara
