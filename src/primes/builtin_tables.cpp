// The built-in lists, computed with a small sieve rather than stored.
#include "primes/builtin_tables.h"

#include "expression/number_format.h"
#include "platform/int_text.h"

namespace qimtara::primes {
namespace {

// One prime more than the table holds, for the last gap. The 10,937th prime is 115769.
constexpr quint32 kSieveLimit = 115769;

std::vector<quint32> primesThrough(quint32 limit)
{
    // Odd numbers only, a byte each: the window builds its lists from this at every start.
    std::vector<quint8> composite(limit / 2 + 1, 0); // entry j stands for 2j + 1
    std::vector<quint32> primes;
    primes.reserve(size_t(kBuiltInPrimeCount) + 1);
    if (limit >= 2)
        primes.push_back(2);
    for (quint32 p = 3; p <= limit; p += 2) {
        if (composite[p / 2])
            continue;
        primes.push_back(p);
        for (quint64 multiple = quint64(p) * p; multiple <= limit; multiple += 2 * quint64(p))
            composite[size_t(multiple / 2)] = 1;
    }
    return primes;
}

} // namespace

std::vector<quint32> builtInPrimes()
{
    std::vector<quint32> primes = primesThrough(kSieveLimit);
    primes.resize(size_t(kBuiltInPrimeCount));
    return primes;
}

QStringList builtInPrimeLines()
{
    QStringList lines;
    lines.reserve(kBuiltInPrimeCount);
    for (quint32 prime : builtInPrimes())
        lines << IntToStr(prime);
    return lines;
}

QStringList builtInGapLines()
{
    const std::vector<quint32> primes = primesThrough(kSieveLimit);
    QStringList lines;
    lines.reserve(kBuiltInPrimeCount);
    for (qsizetype j = 0; j < kBuiltInPrimeCount; ++j)
        lines << IntToStr(primes[size_t(j) + 1] - primes[size_t(j)]) + u'\t';
    return lines;
}

BuiltInLists builtInLists()
{
    const std::vector<quint32> primes = primesThrough(kSieveLimit);
    BuiltInLists lists;
    // At most six digits a prime, three a gap and its tab.
    lists.primes.reserve(kBuiltInPrimeCount, 6 * kBuiltInPrimeCount);
    lists.gaps.reserve(kBuiltInPrimeCount, 4 * kBuiltInPrimeCount);
    char16_t digits[expression::kFloatTextCapacity];
    for (qsizetype j = 0; j < kBuiltInPrimeCount; ++j) {
        lists.primes.append(QStringView(digits, expression::writeInteger(primes[size_t(j)], digits)));
        const qsizetype length = expression::writeInteger(primes[size_t(j) + 1] - primes[size_t(j)], digits);
        digits[length] = u'\t';
        lists.gaps.append(QStringView(digits, length + 1));
    }
    return lists;
}

} // namespace qimtara::primes
