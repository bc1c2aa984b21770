// What a polynomial run gives line by line, and the five result columns held as numbers. A run
// hands each n's line to a RunSink as soon as it is made: the window keeps them in RunColumns,
// which hold each value and its verdict (about four bytes a line) and write the texts of the
// columns (expression, value, prime, index, distance) when they are asked for; qimtara-cli prints
// each line and keeps nothing.
#pragma once

#include "platform/chunked_array.h"
#include "platform/line_store.h"

#include <QString>
#include <QStringView>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qimtara::primes {

// The fixed parts of every expression of one run: n*(n Sk k) Sp p.
struct RunPieces {
    std::u16string sk, kText, sp, pText; // the sign texts as typed, k and p in decimal

    // Appends the expression text of n.
    void appendExpression(qint64 n, std::u16string& out) const;
};

// One n of a run, as the columns receive it.
struct RunLine {
    qint64 n = 0;
    QStringView expression; // the expression column's line
    QStringView valueText; // the value column's line
    // False when the value text failed the integer conversion: the run ends there, and the three
    // prime columns get no line for this n.
    bool judged = false;
    bool plainValue = false; // valueText is the plain decimal text of value
    qint32 value = 0; // the integer conversion of valueText
    bool prime = false;
    qint32 distance = 0; // the value minus the previous prime value (0 before the first), when prime
};

class RunSink {
public:
    virtual ~RunSink() = default;
    // Once the inputs have been read, before the first line.
    virtual void start(qint64 firstN, const RunPieces& pieces) = 0;
    virtual void addLine(const RunLine& line) = 0;
};

// The five columns: the expression, its value, the value again when prime, n when the value is
// prime, and the distance from the previous prime value; "..." in the last three when not prime.
enum class RunColumn { Expression, Value, Prime, Index, Distance };

class RunColumns : public RunSink {
public:
    RunColumns();
    RunColumns(const RunColumns&) = delete;
    RunColumns& operator=(const RunColumns&) = delete;

    void start(qint64 firstN, const RunPieces& pieces) override;
    // Keeps the line, or throws std::bad_alloc and keeps the columns as they were.
    void addLine(const RunLine& line) override;

    // The lines of one column. Each column lives as long as the RunColumns that made it.
    const LineSource& column(RunColumn which) const { return m_columns[int(which)]; }
    // The same column, keeping these columns alive as long as the box that shows it.
    static std::shared_ptr<const LineSource> shared(const std::shared_ptr<const RunColumns>& columns,
                                                    RunColumn which);

    qsizetype memoryBytes() const;

private:
    class Column : public LineSource {
    public:
        Column(const RunColumns& owner, RunColumn which)
            : m_owner(owner)
            , m_which(which)
        {
        }
        qsizetype size() const override;
        QStringView line(qsizetype index, QString& scratch) const override;
        qsizetype memoryBytes() const override { return 0; } // the owner holds everything

    private:
        const RunColumns& m_owner;
        RunColumn m_which;
    };

    static constexpr qsizetype kBlock = 4096; // lines between two marks of the previous prime

    bool isPrime(qsizetype index) const { return (m_primeBits[index / 64] >> (index % 64)) & 1; }
    QStringView valueText(qsizetype index, QString& scratch) const;
    qint32 previousPrime(qsizetype index) const; // the last prime value before line index, or 0

    qint64 m_firstN = 0;
    RunPieces m_pieces;
    ChunkedArray<qint32> m_values; // each judged line's value
    ChunkedArray<quint64, 4096> m_primeBits; // bit i: line i is prime
    ChunkedArray<qint32, 4096> m_blockPrimes; // the last prime value before each block of kBlock lines
    qint32 m_lastPrime = 0;
    std::vector<std::pair<qsizetype, QString>> m_valueTexts; // value lines that are not plain
    qsizetype m_judged = 0; // lines in the three prime columns
    qsizetype m_evaluated = 0; // lines in the expression and value columns: m_judged, or one more
    Column m_columns[5];
};

} // namespace qimtara::primes
