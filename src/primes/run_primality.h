// The primality of the polynomial run's values. When both signs are "+" or "-" the run's texts
// are n(n +- k) +- p, so one sieve over the whole range answers for every line; each line still
// hands in the integer its value text gave, and any value that is not f(n) itself goes to IsPrime.
#pragma once

#include "quadratic/quadratic_sieve.h"

#include <QStringView>
#include <optional>

namespace qimtara::primes {

class RunPrimality {
public:
    // The run's range first..last, its constants and its sign texts as typed.
    RunPrimality(qint64 first, qint64 last, qint64 k, qint64 p, QStringView sk, QStringView sp);

    // Whether value, read from the value text of the line of n, is prime (a negative one never is).
    // Lines are asked for in increasing n.
    bool isPrime(qint64 n, qint32 value);

private:
    const quadratic::SieveBlock* blockOf(qint64 n);

    std::optional<quadratic::Quadratic> m_f; // only when the signs make the text this quadratic
    std::optional<quadratic::QuadraticSieve> m_sieve;
    const quadratic::SieveBlock* m_block = nullptr;
};

} // namespace qimtara::primes
