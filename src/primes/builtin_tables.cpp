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
    std::vector<bool> composite(limit + 1, false);
    std::vector<quint32> primes;
    for (quint32 p = 2; p <= limit; ++p) {
        if (composite[p])
            continue;
        primes.push_back(p);
        for (quint64 multiple = quint64(p) * p; multiple <= limit; multiple += p)
            composite[multiple] = true;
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
