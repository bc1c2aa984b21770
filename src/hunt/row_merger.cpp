// A row that cannot rank is dropped unchecked: the best K only rise, so it could never enter
// later either, and memory stays with the K rows kept.
#include "hunt/row_merger.h"

#include "hunt/hunt_primality.h"
#include "hunt/quadratic_run.h"

namespace qimtara::hunt {
namespace {

QString rowText(const HuntRow& row)
{
    return QStringLiteral("%1 %2 %3 (run %4, %5 distinct)")
        .arg(row.a)
        .arg(row.b)
        .arg(row.c)
        .arg(row.run)
        .arg(row.distinct);
}

QString placeText(RowPlace place, const std::function<QString(int)>& fileName)
{
    return QStringLiteral("%1:%2").arg(fileName(place.file)).arg(place.line);
}

} // namespace

bool rowIsExact(const HuntRow& row)
{
    const PrimeTable& primes = PrimeTable::instance();
    for (const bool absolute : {false, true}) {
        if (evaluateTriple({row.a, row.b, row.c}, absolute, primes) == row)
            return true;
    }
    return false;
}

RowMerger::RowMerger(qsizetype top)
    : m_best(top)
{
}

QString RowMerger::add(const HuntRow& row, RowPlace here, const std::function<QString(int)>& fileName)
{
    const QString at = placeText(here, fileName);
    if (row.a == 0 && row.b == 0)
        return QStringLiteral("%1: %2 is a constant, which the hunt never ranks").arg(at, rowText(row));
    const Triple triple{row.a, row.b, row.c};
    if (const auto kept = m_kept.constFind(triple); kept != m_kept.constEnd()) {
        if (kept->row == row)
            return {}; // the same row from another output: counted once
        return QStringLiteral("%1: %2 differs from %3 at %4")
            .arg(at, rowText(row), rowText(kept->row), placeText(kept->place, fileName));
    }
    const bool wasFull = m_best.full();
    if (wasFull && !ranksBefore(row, m_best.last()))
        return {};
    if (!rowIsExact(row))
        return QStringLiteral("%1: %2 is not what the hunt gives for this triple").arg(at, rowText(row));
    const HuntRow dropped = wasFull ? m_best.last() : HuntRow{};
    m_best.offer(row);
    if (wasFull)
        m_kept.remove({dropped.a, dropped.b, dropped.c});
    m_kept.insert(triple, {row, here});
    return {};
}

} // namespace qimtara::hunt
