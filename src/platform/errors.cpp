// The failure types and their fixed messages.
#include "platform/errors.h"

#include "platform/messages.h"

namespace qimtara {

PlatformError::PlatformError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString PlatformError::message() const { return QString::fromUtf8(what()); }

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

WriteError::WriteError()
    : PlatformError(messages::writeError())
{
}

ListIndexError::ListIndexError(long long index)
    : PlatformError(messages::listIndexOutOfBounds(index))
{
}

OutOfMemoryError::OutOfMemoryError()
    : PlatformError(messages::outOfMemory())
{
}

} // namespace qimtara
