// The evaluator's arithmetic: double operands, extended-precision work, a double result, and the
// platform's floating-point errors instead of infinities or NaNs.
#pragma once

#include "platform/errors.h"

#include <cmath>

namespace qimtara::expression {

// Every result is rounded to double when stored; one beyond the double range is an overflow.
inline double storedResult(long double value)
{
    const double rounded = double(value);
    if (std::isinf(rounded))
        throw OverflowError();
    return rounded;
}

// "/" and "^", the operators that can fail in more than one way.
double divide(long double left, long double right);
double power(long double base, long double exponent);

// "+", "-", "*", "/" and "^" applied to left and right, computed in extended precision.
inline double applyOperator(char16_t op, double left, double right)
{
    const long double a = left;
    const long double b = right;
    switch (op) {
    case u'+':
        return storedResult(a + b);
    case u'-':
        return storedResult(a - b);
    case u'*':
        return storedResult(a * b);
    case u'/':
        return divide(a, b);
    default:
        return power(a, b);
    }
}

// One of the function codes s c t l r m n o p q applied to x.
double applyFunction(char16_t code, double x);

} // namespace qimtara::expression
