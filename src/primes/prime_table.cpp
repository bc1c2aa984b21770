// The search's prime table, held as gaps.
#include "primes/prime_table.h"

#include "expression/number_format.h"

#include <algorithm>

namespace qimtara::primes {

PrimeTable::PrimeTable()
{
    m_halfGaps.push_back(0); // element 0 has no gap: its value is the first mark
    m_marks.push_back(2);
}

quint64 PrimeTable::gapBefore(qsizetype index) const
{
    const quint8 half = m_halfGaps[index];
    if (half != 0)
        return 2 * quint64(half);
    const auto wide = std::lower_bound(m_wideGaps.begin(), m_wideGaps.end(), index,
                                       [](const auto& entry, qsizetype at) { return entry.first < at; });
    return wide->second;
}

quint64 PrimeTable::at(qsizetype index) const
{
    const qsizetype mark = index / kMarkEvery;
    quint64 value = m_marks[mark];
    for (qsizetype i = mark * kMarkEvery + 1; i <= index; ++i)
        value += gapBefore(i);
    return value;
}

void PrimeTable::reserveOne()
{
    m_halfGaps.reserveOne();
    if (size() % kMarkEvery == 0)
        m_marks.reserveOne();
    m_wideGaps.reserve(m_wideGaps.size() + 1);
}

void PrimeTable::append(quint64 prime)
{
    reserveOne();
    const quint64 gap = prime - m_last;
    const bool fitsAByte = gap % 2 == 0 && gap / 2 <= 255;
    const qsizetype index = size();
    // Nothing below allocates: the room was made above.
    if (index % kMarkEvery == 0)
        m_marks.push_back(prime);
    if (!fitsAByte)
        m_wideGaps.emplace_back(index, gap);
    m_halfGaps.push_back(fitsAByte ? quint8(gap / 2) : 0);
    m_last = prime;
}

QStringView PrimeTable::line(qsizetype index, QString& scratch) const
{
    char16_t digits[expression::kFloatTextCapacity];
    const int length = expression::writeInteger(qint64(at(index)), digits);
    scratch.resize(length);
    std::copy(digits, digits + length, reinterpret_cast<char16_t*>(scratch.data()));
    return scratch;
}

qsizetype PrimeTable::memoryBytes() const
{
    return m_halfGaps.memoryBytes() + m_marks.memoryBytes()
        + qsizetype(m_wideGaps.capacity() * sizeof(m_wideGaps[0]));
}

std::vector<qint64> PrimeTable::toVector() const
{
    std::vector<qint64> values;
    values.reserve(size_t(size()));
    quint64 value = 0;
    for (qsizetype index = 0; index < size(); ++index) {
        value = index == 0 ? m_marks[0] : value + gapBefore(index);
        values.push_back(qint64(value));
    }
    return values;
}

} // namespace qimtara::primes
