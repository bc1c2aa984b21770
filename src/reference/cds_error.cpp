// The wording of a content error: the file, what is wrong, and where.
#include "reference/cds_error.h"

namespace qimtara::reference {
namespace {

QString describe(const QString& path, const FormatFault& fault)
{
    QString text
        = QStringLiteral("Le fichier \"%1\" n'est pas une table valide : %2").arg(path, fault.detail.french);
    if (fault.offset >= 0)
        text += QStringLiteral(" (octet %1)").arg(fault.offset);
    return text;
}

} // namespace

void fail(const Detail& detail, qint64 offset) { throw FormatFault{detail, offset}; }

CdsFormatError::CdsFormatError(const QString& path, const FormatFault& fault)
    : DataSetError(describe(path, fault), path, fault.detail.french, fault.offset)
    , m_englishDetail(fault.detail.english)
{
}

} // namespace qimtara::reference
