// The five result columns of a run, held as numbers.
#include "primes/run_columns.h"

#include "expression/number_format.h"

#include <algorithm>
#include <bit>

namespace qimtara::primes {
namespace {

constexpr std::u16string_view kNotPrime = u"...";

void appendDecimal(std::u16string& out, qint64 value)
{
    char16_t text[24];
    out.append(text, size_t(expression::writeInteger(value, text)));
}

QStringView decimalInto(QString& scratch, qint64 value)
{
    char16_t text[24];
    const int length = expression::writeInteger(value, text);
    scratch.resize(length);
    std::copy(text, text + length, reinterpret_cast<char16_t*>(scratch.data()));
    return scratch;
}

QStringView textInto(QString& scratch, std::u16string_view text)
{
    scratch.resize(qsizetype(text.size()));
    std::copy(text.begin(), text.end(), reinterpret_cast<char16_t*>(scratch.data()));
    return scratch;
}

} // namespace

void RunPieces::appendExpression(qint64 n, std::u16string& out) const
{
    appendDecimal(out, n);
    out += u"*(";
    appendDecimal(out, n);
    out += sk;
    out += kText;
    out += u')';
    out += sp;
    out += pText;
}

RunColumns::RunColumns()
    : m_columns{{*this, RunColumn::Expression},
                {*this, RunColumn::Value},
                {*this, RunColumn::Prime},
                {*this, RunColumn::Index},
                {*this, RunColumn::Distance}}
{
}

void RunColumns::start(qint64 firstN, const RunPieces& pieces)
{
    m_firstN = firstN;
    m_pieces = pieces;
}

void RunColumns::addLine(const RunLine& line)
{
    // Every allocation first: a failure leaves the columns as they were.
    const qsizetype index = m_judged;
    const bool newBlock = index % kBlock == 0;
    const bool keepText = !line.judged || !line.plainValue;
    if (keepText && m_valueTexts.size() == m_valueTexts.capacity())
        m_valueTexts.reserve(2 * m_valueTexts.size() + 1);
    QString text = keepText ? line.valueText.toString() : QString();
    if (!line.judged) {
        m_valueTexts.emplace_back(index, std::move(text));
        m_evaluated = index + 1;
        return;
    }
    m_values.reserveOne();
    if (index % 64 == 0)
        m_primeBits.reserveOne();
    if (newBlock)
        m_blockPrimes.reserveOne();

    if (keepText)
        m_valueTexts.emplace_back(index, std::move(text));
    if (newBlock)
        m_blockPrimes.push_back(m_lastPrime);
    if (index % 64 == 0)
        m_primeBits.push_back(0);
    m_values.push_back(line.value);
    if (line.prime) {
        m_primeBits[index / 64] |= quint64(1) << (index % 64);
        m_lastPrime = line.value;
    }
    m_judged = m_evaluated = index + 1;
}

std::shared_ptr<const LineSource> RunColumns::shared(const std::shared_ptr<const RunColumns>& columns,
                                                     RunColumn which)
{
    return {columns, &columns->column(which)};
}

qsizetype RunColumns::memoryBytes() const
{
    qsizetype bytes = m_values.memoryBytes() + m_primeBits.memoryBytes() + m_blockPrimes.memoryBytes();
    bytes += qsizetype(m_valueTexts.capacity() * sizeof(m_valueTexts[0]));
    for (const auto& [index, text] : m_valueTexts)
        bytes += text.capacity() * qsizetype(sizeof(QChar));
    return bytes;
}

QStringView RunColumns::valueText(qsizetype index, QString& scratch) const
{
    if (!m_valueTexts.empty()) {
        const auto kept = std::lower_bound(m_valueTexts.begin(), m_valueTexts.end(), index,
                                           [](const auto& entry, qsizetype at) { return entry.first < at; });
        if (kept != m_valueTexts.end() && kept->first == index)
            return kept->second;
    }
    return decimalInto(scratch, m_values[index]);
}

qint32 RunColumns::previousPrime(qsizetype index) const
{
    // Back through the prime bits of the line's block, a word at a time, then the block's mark.
    const qsizetype blockStart = index / kBlock * kBlock;
    for (qsizetype word = index / 64; word >= blockStart / 64 && index > blockStart; --word) {
        quint64 bits = m_primeBits[word];
        if (word == index / 64)
            bits &= (quint64(1) << (index % 64)) - 1; // the lines before index only
        if (bits != 0)
            return m_values[word * 64 + 63 - std::countl_zero(bits)];
    }
    return m_blockPrimes[index / kBlock];
}

qsizetype RunColumns::Column::size() const
{
    const bool evaluated = m_which == RunColumn::Expression || m_which == RunColumn::Value;
    return evaluated ? m_owner.m_evaluated : m_owner.m_judged;
}

QStringView RunColumns::Column::line(qsizetype index, QString& scratch) const
{
    const RunColumns& run = m_owner;
    switch (m_which) {
    case RunColumn::Expression: {
        std::u16string expression;
        run.m_pieces.appendExpression(run.m_firstN + index, expression);
        return textInto(scratch, expression);
    }
    case RunColumn::Value:
        return run.valueText(index, scratch);
    default:
        break;
    }
    if (!run.isPrime(index))
        return textInto(scratch, kNotPrime);
    if (m_which == RunColumn::Prime)
        return run.valueText(index, scratch);
    if (m_which == RunColumn::Index)
        return decimalInto(scratch, run.m_firstN + index);
    return decimalInto(scratch, qint64(run.m_values[index]) - run.previousPrime(index));
}

} // namespace qimtara::primes
