// Writing a double as text: 18 significant digits rounded to nearest, then half-up to 15.
#include "expression/number_format.h"

#include "platform/int_text.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace qimtara::expression {
namespace {

// Up to 15 significant digits, trailing zeros dropped, and the exponent X with |v| = 0.d1d2... x 10^X.
struct DecimalDigits {
    char digits[16];
    int count;
    int exponent;
};

DecimalDigits roundedDigits(double magnitude)
{
    // 17 digits after the point: 18 significant digits, rounded to nearest from the exact value.
    char text[40];
    const auto converted
        = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17);
    DecimalDigits result{};
    char eighteen[18];
    eighteen[0] = text[0];
    for (int index = 1; index < 18; ++index)
        eighteen[index] = text[index + 1]; // skip the point
    // The text reads "d.ddddddddddddddddde" then the exponent's sign and digits.
    int exponent = 0;
    std::from_chars(text + 21, converted.ptr, exponent);
    result.exponent = (text[20] == '-' ? -exponent : exponent) + 1;

    for (int index = 0; index < 15; ++index)
        result.digits[index] = eighteen[index];
    if (eighteen[15] >= '5') { // half-up on the sixteenth digit
        int index = 14;
        while (index >= 0 && result.digits[index] == '9')
            result.digits[index--] = '0';
        if (index >= 0) {
            ++result.digits[index];
        } else {
            result.digits[0] = '1';
            ++result.exponent;
        }
    }
    result.count = 15;
    while (result.count > 1 && result.digits[result.count - 1] == '0')
        --result.count;
    return result;
}

int writeDigits(const char* digits, int count, char16_t* out)
{
    for (int index = 0; index < count; ++index)
        out[index] = char16_t(digits[index]);
    return count;
}

int writeFixed(const DecimalDigits& d, char16_t separator, char16_t* out)
{
    char16_t* p = out;
    if (d.exponent >= 1) {
        for (int index = 0; index < d.exponent; ++index)
            *p++ = index < d.count ? char16_t(d.digits[index]) : u'0';
        if (d.count > d.exponent) {
            *p++ = separator;
            p += writeDigits(d.digits + d.exponent, d.count - d.exponent, p);
        }
    } else {
        *p++ = u'0';
        *p++ = separator;
        for (int index = 0; index < -d.exponent; ++index)
            *p++ = u'0';
        p += writeDigits(d.digits, d.count, p);
    }
    return int(p - out);
}

int writeExponent(const DecimalDigits& d, char16_t separator, char16_t* out)
{
    char16_t* p = out;
    *p++ = char16_t(d.digits[0]);
    if (d.count > 1) {
        *p++ = separator;
        p += writeDigits(d.digits + 1, d.count - 1, p);
    }
    *p++ = u'E';
    const int power = d.exponent - 1;
    if (power < 0)
        *p++ = u'-';
    p += writeInteger(power < 0 ? -power : power, p);
    return int(p - out);
}

int writeNonFinite(double value, char16_t* out)
{
    // Never produced by the evaluator (its arithmetic raises instead); written rather than garbled.
    const char* text = std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
    int length = 0;
    while (text[length] != '\0') {
        out[length] = char16_t(text[length]);
        ++length;
    }
    return length;
}

} // namespace

int writeFloat(double value, char16_t decimalSeparator, char16_t* out)
{
    if (value == 0)
        return (out[0] = u'0', 1);
    if (!std::isfinite(value))
        return writeNonFinite(value, out);
    int length = 0;
    double magnitude = value;
    if (value < 0) {
        out[length++] = u'-';
        magnitude = -value;
    }
    // Whole numbers below 10^15 have at most 15 digits: their text is the integer itself.
    if (magnitude < 1e15 && magnitude == double(std::int64_t(magnitude)))
        return length + writeInteger(std::int64_t(magnitude), out + length);
    const DecimalDigits digits = roundedDigits(magnitude);
    if (digits.exponent >= -3 && digits.exponent <= 15)
        return length + writeFixed(digits, decimalSeparator, out + length);
    return length + writeExponent(digits, decimalSeparator, out + length);
}

QString FloatToStr(double value, const FormatSettings& settings)
{
    char16_t text[kFloatTextCapacity];
    const int length = writeFloat(value, settings.decimalSeparator.unicode(), text);
    return QString(reinterpret_cast<const QChar*>(text), length);
}

QChar localeDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

} // namespace qimtara::expression
