// Reading an integer from a text, the one way the whole program does it.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace qimtara {

// Any number of leading spaces, at most one sign, then decimal digits or a hexadecimal number
// after "$", "x", "X", "0x" or "0X"; nothing after the digits. Decimal values must fit a signed
// 32-bit integer once the sign is applied; hexadecimal ones (at most eight significant digits)
// are taken as a 32-bit pattern before the sign is applied.
std::optional<qint32> tryStrToInt(QStringView text);

// As tryStrToInt, raising ConvertError "'<text>' n'est pas une valeur entière correcte" on refusal.
qint32 StrToInt(const QString& text);

// The plain decimal text of an integer: an optional "-", the digits, no leading zeros.
QString IntToStr(qint64 value);

// The same text into out, which must hold 20 characters, without allocating; returns its length.
int writeInteger(qint64 value, char16_t* out);

} // namespace qimtara
