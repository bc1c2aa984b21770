// Narrow text of the tables' files: the Windows code pages 1252 (Western) and 1256 (Arabic),
// decoded and encoded through fixed tables, and the code page a writer's locale implies.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace qimtara::reference {

constexpr int kDefaultCodePage = 1252;

// True for the code pages this reader can decode.
bool isSupportedCodePage(int codePage);

// Bytes in the given code page to text. Unsupported code pages decode as 1252.
QString decodeNarrow(QByteArrayView bytes, int codePage);

// Text to bytes in the given code page; characters the page lacks become "?".
QByteArray encodeNarrow(QStringView text, int codePage);

// The default ANSI code page of a Windows locale id (1252 for any locale we have no table for).
int codePageForLcid(int lcid);

} // namespace qimtara::reference
