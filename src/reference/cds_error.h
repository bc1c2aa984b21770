// Why a table file could not be read: one error naming the file and what is wrong with it.
#pragma once

#include "platform/errors.h"

#include <QString>

namespace qimtara::reference {

// Raised inside the readers, before the file's name is known; turned into a CdsFormatError.
struct FormatFault {
    QString detail;
    qint64 offset = -1; // byte offset of the fault, -1 when it has none
};

[[noreturn]] void fail(const QString& detail, qint64 offset = -1);

// A file whose content is not a valid data packet.
class CdsFormatError : public DataSetError {
public:
    CdsFormatError(const QString& path, const FormatFault& fault);
};

} // namespace qimtara::reference
