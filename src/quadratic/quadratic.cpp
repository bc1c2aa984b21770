// Exact values of a quadratic, its extremes over a range of n, and its text.
#include "quadratic/quadratic.h"

#include <algorithm>

namespace qimtara::quadratic {
namespace {

constexpr Int128 kLargest = kLargestInt128;
constexpr Int128 kSmallest = -kLargest;

// floor(numerator / denominator), denominator not 0.
Int128 floorDivide(Int128 numerator, Int128 denominator)
{
    Int128 quotient = numerator / denominator;
    if (numerator % denominator != 0 && (numerator < 0) != (denominator < 0))
        --quotient;
    return quotient;
}

} // namespace

// Horner's form: |a n + b| < 2^127 always; only the product with n and the last sum can overflow,
// and then |f(n)| > 2^126.
Int128 Quadratic::at(qint64 n) const
{
    const Int128 inner = Int128(a) * n + b;
    Int128 product = 0;
    if (__builtin_mul_overflow(inner, Int128(n), &product))
        return (inner < 0) != (n < 0) ? kSmallest : kLargest;
    Int128 value = 0;
    if (__builtin_add_overflow(product, Int128(c), &value))
        return product < 0 ? kSmallest : kLargest;
    return value;
}

// A quadratic takes its extremes over an interval at its ends or at the integers either side of
// its vertex -b / 2a; a line at its ends.
ValueSpan spanOver(const Quadratic& f, qint64 first, qint64 last)
{
    Int128 candidates[4] = {f.at(first), f.at(last), 0, 0};
    int count = 2;
    if (f.a != 0) {
        const Int128 below = floorDivide(-Int128(f.b), 2 * Int128(f.a));
        for (Int128 n : {below, below + 1}) {
            if (n > first && n < last)
                candidates[count++] = f.at(qint64(n));
        }
    }
    const auto [least, greatest] = std::minmax_element(candidates, candidates + count);
    return {*least, *greatest};
}

UInt128 largestMagnitudeOver(const Quadratic& f, qint64 first, qint64 last)
{
    const ValueSpan span = spanOver(f, first, last);
    return std::max(magnitude(span.least), magnitude(span.greatest));
}

QString Quadratic::text() const
{
    QString result;
    const auto term = [&result](qint64 coefficient, const QString& power) {
        if (coefficient == 0)
            return;
        const bool negative = coefficient < 0;
        const quint64 size = negative ? 0 - quint64(coefficient) : quint64(coefficient);
        if (result.isEmpty())
            result = negative ? QStringLiteral("-") : QString();
        else
            result += negative ? QStringLiteral(" - ") : QStringLiteral(" + ");
        if (size != 1 || power.isEmpty())
            result += QString::number(size);
        result += power;
    };
    term(a, QStringLiteral("n²"));
    term(b, QStringLiteral("n"));
    term(c, QString());
    return result.isEmpty() ? QStringLiteral("0") : result;
}

} // namespace qimtara::quadratic
