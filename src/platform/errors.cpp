// The failure types and their fixed messages.
#include "platform/errors.h"

#include "platform/messages.h"
#include "platform/whole_file.h"

namespace qimtara {

PlatformError::PlatformError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString PlatformError::message() const { return QString::fromUtf8(what()); }

ConvertError::ConvertError(Number expected, const QString& text)
    : PlatformError(expected == Number::Integer ? messages::invalidInteger(text)
                                                : messages::invalidFloat(text))
    , m_expected(expected)
    , m_text(text)
{
}

ZeroDivideError::ZeroDivideError()
    : PlatformError(messages::zeroDivide())
{
}

InvalidOpError::InvalidOpError()
    : PlatformError(messages::invalidOperation())
{
}

OverflowError::OverflowError()
    : PlatformError(messages::overflow())
{
}

FileError::FileError(const QString& message, const QString& path, int systemError)
    : PlatformError(message)
    , m_path(path)
    , m_systemError(systemError)
{
}

FileCreateError::FileCreateError(const QString& path, int systemError)
    : FileError(messages::cannotCreateFile(path, messages::systemErrorText(systemError)), path, systemError)
{
}

FileOpenError::FileOpenError(const QString& path, int systemError)
    : FileError(messages::cannotOpenFile(path, openFailureReason(path, systemError)), path, systemError)
{
}

WriteError::WriteError(const QString& path, int systemError)
    : FileError(messages::writeError(), path, systemError)
{
}

ListIndexError::ListIndexError(long long index)
    : PlatformError(messages::listIndexOutOfBounds(index))
    , m_index(index)
{
}

DataSetError::DataSetError(const QString& message, const QString& path, const QString& detail, qint64 offset)
    : PlatformError(message)
    , m_path(path)
    , m_detail(detail)
    , m_offset(offset)
{
}

OutOfMemoryError::OutOfMemoryError()
    : PlatformError(messages::outOfMemory())
{
}

} // namespace qimtara
