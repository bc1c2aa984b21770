// The number text format: how a double is written (FloatToStr) and which texts read as numbers
// (StrToFloat). The decimal separator is a parameter; callers pass the program-wide one.
#pragma once

#include "platform/int_text.h"

#include <QChar>
#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace qimtara::expression {

struct FormatSettings {
    QChar decimalSeparator = u'.';
};

// Room writeFloat needs: the longest text is "-d.ddddddddddddddE-324" (22 characters).
inline constexpr int kFloatTextCapacity = 32;

// Writes value in the general format with 15 significant digits into out, which must hold
// kFloatTextCapacity characters; returns the number of characters written. No allocation.
int writeFloat(double value, char16_t decimalSeparator, char16_t* out);

// Integers are written by the platform's one integer writer.
using qimtara::writeInteger;

// The program's decimal separator: the one of the user's locale, never changed by the program.
QChar localeDecimalSeparator();

// The text of value: "0" for zero, fixed notation for decimal exponents -3..15, otherwise
// exponent notation ("1E15", "2E-5"); never a "+" after the "E", no grouping.
QString FloatToStr(double value, const FormatSettings& settings);

// Reads a number: spaces, an optional sign, digits with at most one separator (at least one
// digit or the separator), an optional exponent ("E"/"e", sign, digits, its magnitude read up to
// 500), spaces. Raises ConvertError for any other text and for values beyond the extended range,
// OverflowError for values beyond the range of a double.
double StrToFloat(QStringView text, const FormatSettings& settings);

} // namespace qimtara::expression
