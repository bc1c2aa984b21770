// Progression search: load the table, then write each maximal run of equal differences once.
#include "primes/progressions.h"

#include "expression/number_format.h"
#include "platform/errors.h"
#include "platform/int_text.h"

#include <string>
#include <vector>

namespace qimtara::primes {
namespace {

QStringView trimmedLine(QStringView line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && line[end - 1].unicode() <= 0x20)
        --end;
    return line.mid(begin, end - begin);
}

// Lines are read through a callable so both the string list and a box's lines are served.
template <typename LineAt> std::vector<qint32> loadTable(qsizetype count, LineAt lineAt)
{
    std::vector<qint32> entries;
    entries.reserve(size_t(count));
    for (qsizetype j = 0; j < count; ++j) {
        const QStringView text = trimmedLine(lineAt(j));
        const std::optional<qint32> value = tryStrToInt(text);
        if (!value)
            throw ConvertError(ConvertError::Number::Integer, text.toString());
        entries.push_back(*value);
    }
    return entries;
}

void appendDecimal(std::u16string& line, qint64 value)
{
    char16_t digits[24];
    line.append(digits, size_t(expression::writeInteger(value, digits)));
}

// The two lines of a run, written through one buffer: some twenty thousand lines go to the notes
// box at each click.
void writeRun(LineStore& out, std::u16string& line, qint64 difference, const std::vector<qint32>& entries,
              size_t first, size_t last)
{
    line.assign(u"الأساس = ");
    appendDecimal(line, difference);
    out.append(QStringView(line.data(), qsizetype(line.size())));
    line.clear();
    appendDecimal(line, entries[first]);
    for (size_t i = first + 1; i <= last; ++i) {
        line += u", ";
        appendDecimal(line, entries[i]);
    }
    out.append(QStringView(line.data(), qsizetype(line.size())));
}

// Runs from entry 1 on; neighbouring runs share their boundary entry.
void writeRuns(LineStore& out, const std::vector<qint32>& entries)
{
    std::u16string line;
    if (entries.size() < 3)
        return;
    auto differenceAt = [&entries](size_t i) { return qint64(entries[i]) - entries[i - 1]; };
    size_t start = 1;
    qint64 difference = differenceAt(2);
    for (size_t i = 3; i < entries.size(); ++i) {
        const qint64 d = differenceAt(i);
        if (d == difference)
            continue;
        writeRun(out, line, difference, entries, start, i - 1);
        start = i - 1;
        difference = d;
    }
    writeRun(out, line, difference, entries, start, entries.size() - 1);
}

template <typename LineAt> ProgressionOutcome search(qsizetype count, LineAt lineAt)
{
    ProgressionOutcome outcome;
    outcome.lines.reserve(2 * count + 2, 12 * count + 64);
    outcome.lines.append(progressionTitle());
    outcome.lines.append(progressionRule());
    try {
        writeRuns(outcome.lines, loadTable(count, lineAt));
    } catch (const PlatformError&) {
        outcome.failure = std::current_exception();
    }
    return outcome;
}

} // namespace

QString progressionTitle() { return QStringLiteral("بحث عن متتالية حسابية لمجموعة من الأعداد الأولية: "); }

QString progressionRule() { return QString(49, u'-'); }

ProgressionOutcome searchProgressions(const LineSource& tableLines)
{
    QString scratch;
    return search(tableLines.size(), [&](qsizetype j) { return tableLines.line(j, scratch); });
}

} // namespace qimtara::primes
