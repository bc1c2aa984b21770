// Counting the attributes of an XML text's elements in one pass, before a parser sees it.
#pragma once

#include <QByteArrayView>
#include <QStringView>

namespace qimtara::reference {

// The most attributes any one element of the text holds: the "=" outside quoted values of each
// tag, stepping over comments, CDATA sections, processing instructions and declarations. An
// 8-bit text (UTF-8 or a single-byte code page) is scanned byte by byte, UTF-16 by code unit.
qsizetype mostAttributesInOneElement(QByteArrayView text);
qsizetype mostAttributesInOneElement(QStringView text);

} // namespace qimtara::reference
