// English texts of the raised failures, from their kind and parameters.
#include "cli/failure_text.h"

#include "platform/errors.h"
#include "platform/whole_file.h"
#include "reference/cds_error.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <new>

namespace qimtara::cli {
namespace {

QString quoted(const QString& text) { return u'\'' + text + u'\''; }

// The cause of a file failure. The platform reports a missing folder as ENOTDIR ("path not
// found" in its words); in the system's words that is no such file or directory.
QString fileCause(const FileError& error)
{
    const int systemError = error.systemError();
    if (systemError == ENOTDIR && !QFileInfo(QFileInfo(error.path()).absolutePath()).isDir())
        return systemErrorText(ENOENT);
    return systemErrorText(systemError);
}

QString fileFailureText(const FileError& error)
{
    const QString cause = fileCause(error);
    if (dynamic_cast<const FileCreateError*>(&error))
        return QStringLiteral("cannot create %1: %2").arg(quoted(error.path()), cause);
    if (dynamic_cast<const FileOpenError*>(&error))
        return QStringLiteral("cannot open %1: %2").arg(quoted(error.path()), cause);
    if (error.path().isEmpty())
        return error.systemError() != 0 ? QStringLiteral("write error: %1").arg(cause)
                                        : QStringLiteral("write error");
    return QStringLiteral("cannot write %1: %2").arg(quoted(error.path()), cause);
}

// The reader's detail in its English wording.
QString dataSetText(const DataSetError& error)
{
    const auto* table = dynamic_cast<const reference::CdsFormatError*>(&error);
    QString text = QStringLiteral("%1 is not a valid table: %2")
                       .arg(quoted(error.path()), table ? table->englishDetail() : error.detail());
    if (error.offset() >= 0)
        text += QStringLiteral(" (byte %1)").arg(error.offset());
    return text;
}

QString platformFailureText(const PlatformError& error)
{
    if (const auto* convert = dynamic_cast<const ConvertError*>(&error))
        return QStringLiteral("%1 is not a valid %2")
            .arg(quoted(convert->text()),
                 convert->expected() == ConvertError::Number::Integer
                     ? QStringLiteral("integer")
                     : QStringLiteral("floating-point number"));
    if (dynamic_cast<const ZeroDivideError*>(&error))
        return QStringLiteral("floating-point division by zero");
    if (dynamic_cast<const InvalidOpError*>(&error))
        return QStringLiteral("invalid floating-point operation");
    if (dynamic_cast<const OverflowError*>(&error))
        return QStringLiteral("floating-point overflow");
    if (const auto* file = dynamic_cast<const FileError*>(&error))
        return fileFailureText(*file);
    if (const auto* list = dynamic_cast<const ListIndexError*>(&error))
        return QStringLiteral("list index out of bounds (%1)").arg(list->index());
    if (const auto* data = dynamic_cast<const DataSetError*>(&error); data && !data->path().isEmpty())
        return dataSetText(*data);
    if (dynamic_cast<const OutOfMemoryError*>(&error))
        return QStringLiteral("out of memory");
    return error.message();
}

} // namespace

QString systemErrorText(int systemError)
{
    if (systemError == kNotARegularFile)
        return QStringLiteral("not a regular file");
    // The C library's own words: the program never sets a C locale, so they are English.
    return QString::fromLocal8Bit(std::strerror(systemError));
}

QString failureText(const std::exception& failure)
{
    if (const auto* error = dynamic_cast<const PlatformError*>(&failure))
        return platformFailureText(*error);
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return QStringLiteral("out of memory");
    return QString::fromUtf8(failure.what());
}

} // namespace qimtara::cli
