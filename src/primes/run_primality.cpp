// The run's primality: the sieve's bit where the value is f(n), IsPrime everywhere else.
#include "primes/run_primality.h"

#include "primes/number_routines.h"

namespace qimtara::primes {

using quadratic::Quadratic;
using quadratic::QuadraticSieve;
using quadratic::SieveBlock;
using quadratic::SieveOptions;

namespace {

// +1 for "+", -1 for "-", 0 for any other text (the sieve then stays out).
int signOf(QStringView text)
{
    if (text == u"+")
        return 1;
    if (text == u"-")
        return -1;
    return 0;
}

// Values the run can read back are 32-bit: nothing larger needs deciding.
constexpr quint64 kLargestRunValue = quint64(1) << 31;

} // namespace

RunPrimality::RunPrimality(qint64 first, qint64 last, qint64 k, qint64 p, QStringView sk, QStringView sp)
{
    const int signK = signOf(sk);
    const int signP = signOf(sp);
    if (signK == 0 || signP == 0)
        return;
    m_f = Quadratic{1, signK * k, signP * p};
    m_sieve.emplace(*m_f, first, last, SieveOptions{false, kLargestRunValue, 0});
}

bool RunPrimality::isPrime(qint64 n, qint32 value)
{
    if (value < 0)
        return false;
    if (m_f && m_f->at(n) == value) {
        if (const SieveBlock* block = blockOf(n))
            return block->isPrime(quint32(quint64(n) - quint64(block->first)));
    }
    return IsPrime(quint32(value));
}

// The block holding n, taking the next ones as the run moves on.
const SieveBlock* RunPrimality::blockOf(qint64 n)
{
    while (!m_block || (n >= m_block->first && quint64(n) - quint64(m_block->first) >= m_block->count)) {
        m_block = m_sieve->next();
        if (!m_block)
            return nullptr;
    }
    return n >= m_block->first ? m_block : nullptr;
}

} // namespace qimtara::primes
