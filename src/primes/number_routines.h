// The small number routines: the primality test, its integer root, binary text to integer, Min.
#pragma once

#include <QStringView>
#include <QtGlobal>
#include <cstddef>

namespace qimtara::primes {

// The smaller of A and B.
qint32 Min(qint32 a, qint32 b);

// Reads at most the first 32 characters of s as binary digits, the last one read being the lowest
// bit; "1" sets a bit and any other character leaves it clear. Wraps to a signed 32-bit value.
qint32 BinStrToInt(QStringView s);

// The square root of i rounded to the nearest integer, then made odd.
quint32 ISqrt(quint32 i);

// Exact for every unsigned 32-bit value: trial division by the primes up to 47, then one
// Miller-Rabin round with base 2 and a look-up among the composites known to pass it.
bool IsPrime(quint32 value);

// One Miller-Rabin round: false when base proves value composite. value odd, above 2.
bool IsStrongProbablePrime(quint32 value, quint32 base);

// The plain trial division by odd numbers, stopping when the quotient falls to ISqrt. Slow
// (up to ~32,768 divisions) but obviously right: the reference the fast test is checked against.
bool IsPrimeByTrialDivision(quint32 value);

// What a caller holding a signed value means by prime: a negative value never is.
inline bool IsPrimeSigned(qint64 value)
{
    return value >= 0 && value <= qint64(0xFFFFFFFFu) && IsPrime(quint32(value));
}

} // namespace qimtara::primes
