// Checked extended-precision arithmetic of the evaluator.
#include "expression/float_ops.h"

#include "platform/errors.h"

#include <cmath>

namespace qimtara::expression {
namespace {

long double logarithmArgument(long double x)
{
    if (x == 0)
        throw ZeroDivideError();
    if (x < 0)
        throw InvalidOpError();
    return x;
}

// sqrt((1+x)(1-x)), the cosine of arcsin x; outside -1..1 the operation is invalid.
long double complementRoot(long double x)
{
    const long double square = (1 + x) * (1 - x);
    if (square < 0)
        throw InvalidOpError();
    return std::sqrt(square);
}

} // namespace

double divide(long double left, long double right)
{
    if (right == 0) {
        if (left == 0)
            throw InvalidOpError();
        throw ZeroDivideError();
    }
    return storedResult(left / right);
}

// No sign rule: a base that is not positive gives 1. ln, product and exp stay in extended precision
// so that 10^15 is exactly 1E15.
double power(long double base, long double exponent)
{
    if (base <= 0)
        return 1;
    return storedResult(std::exp(std::log(base) * exponent));
}

double applyFunction(char16_t code, double x)
{
    const long double v = x;
    switch (code) {
    case u's':
        return storedResult(std::sin(v));
    case u'c':
        return storedResult(std::cos(v));
    case u't':
        return storedResult(std::tan(v));
    case u'l':
        return storedResult(std::log10(logarithmArgument(v)));
    case u'r':
        return storedResult(std::atan2(v, complementRoot(v)));
    case u'm':
        return storedResult(std::atan2(complementRoot(v), v));
    case u'n':
        return storedResult(std::atan(v));
    case u'o':
        return storedResult(std::log(logarithmArgument(v)));
    case u'p':
        return storedResult(std::exp(v));
    default:
        if (v < 0)
            throw InvalidOpError();
        return storedResult(std::sqrt(v));
    }
}

} // namespace qimtara::expression
