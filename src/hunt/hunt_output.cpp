// The text form is whitespace-separated columns under a header, so that both forms read back the
// same; the JSON reader takes the keys in any order, with integers read exactly (no doubles).
#include "hunt/hunt_output.h"

#include "hunt/hunt_box.h"

#include <QList>
#include <algorithm>
#include <array>
#include <optional>

namespace qimtara::hunt {
namespace {

constexpr std::array<const char*, 6> kColumns{"a", "b", "c", "run", "distinct", "overflow"};

std::array<QByteArray, 6> cells(const HuntRow& row)
{
    return {QByteArray::number(row.a),   QByteArray::number(row.b),        QByteArray::number(row.c),
            QByteArray::number(row.run), QByteArray::number(row.distinct), row.overflow ? "yes" : "no"};
}

QByteArray textTable(const std::vector<HuntRow>& rows)
{
    std::array<qsizetype, 6> widths{};
    for (std::size_t column = 0; column < widths.size(); ++column)
        widths[column] = qsizetype(qstrlen(kColumns[column]));
    for (const HuntRow& row : rows) {
        const auto texts = cells(row);
        for (std::size_t column = 0; column < widths.size(); ++column)
            widths[column] = std::max(widths[column], texts[column].size());
    }
    const auto line = [&widths](const std::array<QByteArray, 6>& texts) {
        QByteArray out;
        for (std::size_t column = 0; column < texts.size(); ++column)
            out += (column ? "  " : "") + texts[column].rightJustified(widths[column]);
        return out + '\n';
    };
    QByteArray out = line({kColumns[0], kColumns[1], kColumns[2], kColumns[3], kColumns[4], kColumns[5]});
    for (const HuntRow& row : rows)
        out += line(cells(row));
    return out;
}

std::optional<qint64> wholeNumber(QByteArrayView text)
{
    const bool negative = text.startsWith('-');
    if (negative)
        text = text.sliced(1);
    if (text.isEmpty() || text.size() > 19)
        return std::nullopt;
    UInt128 value = 0;
    for (char digit : text) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        value = value * 10 + UInt128(digit - '0');
    }
    if (value > (UInt128(1) << 63) - (negative ? 0 : 1))
        return std::nullopt;
    return negative ? qint64(0 - quint64(value)) : qint64(value);
}

// Fills the row from the six values in column order; false when one is wrong.
bool fillRow(const std::array<QByteArrayView, 6>& texts, HuntRow& row)
{
    qint64* numbers[] = {&row.a, &row.b, &row.c, &row.run, &row.distinct};
    for (std::size_t column = 0; column < 5; ++column) {
        const auto value = wholeNumber(texts[column]);
        if (!value)
            return false;
        *numbers[column] = *value;
    }
    if (texts[5] != "yes" && texts[5] != "no" && texts[5] != "true" && texts[5] != "false")
        return false;
    row.overflow = texts[5] == "yes" || texts[5] == "true";
    return row.run >= 0 && row.distinct >= 0 && row.distinct <= row.run && (row.run > 0 || row.distinct == 0);
}

LineKind readJsonRow(QByteArrayView line, HuntRow& row)
{
    line = line.trimmed();
    if (!line.startsWith('{') || !line.endsWith('}'))
        return LineKind::Bad;
    const QList<QByteArray> members = line.sliced(1, line.size() - 2).toByteArray().split(',');
    std::array<QByteArrayView, 6> texts; // views into members
    std::array<bool, 6> seen{};
    for (const QByteArray& text : members) {
        const QByteArrayView member = QByteArrayView(text).trimmed();
        const qsizetype colon = member.indexOf(':');
        if (colon < 0)
            return LineKind::Bad;
        const QByteArrayView key = member.first(colon).trimmed();
        const auto column = std::find_if(kColumns.begin(), kColumns.end(), [&key](const char* name) {
            return key.size() > 2 && key.front() == '"' && key.back() == '"'
                && key.sliced(1, key.size() - 2) == name;
        });
        if (column == kColumns.end() || seen[std::size_t(column - kColumns.begin())])
            return LineKind::Bad;
        seen[std::size_t(column - kColumns.begin())] = true;
        texts[std::size_t(column - kColumns.begin())] = member.sliced(colon + 1).trimmed();
    }
    if (std::count(seen.begin(), seen.end(), true) != 6)
        return LineKind::Bad;
    return fillRow(texts, row) ? LineKind::Row : LineKind::Bad;
}

} // namespace

QByteArray jsonRow(const HuntRow& row)
{
    return "{\"a\":" + QByteArray::number(row.a) + ",\"b\":" + QByteArray::number(row.b)
        + ",\"c\":" + QByteArray::number(row.c) + ",\"run\":" + QByteArray::number(row.run) + ",\"distinct\":"
        + QByteArray::number(row.distinct) + ",\"overflow\":" + (row.overflow ? "true" : "false") + '}';
}

QByteArray formatRows(const std::vector<HuntRow>& rows, RowFormat format)
{
    if (format == RowFormat::Text)
        return textTable(rows);
    QByteArray out;
    for (const HuntRow& row : rows)
        out += jsonRow(row) + '\n';
    return out;
}

LineKind readRowLine(QByteArrayView line, HuntRow& row)
{
    if (line.trimmed().startsWith('{'))
        return readJsonRow(line, row);
    const QList<QByteArray> words = line.toByteArray().simplified().split(' ');
    if (words.size() == 1 && words.front().isEmpty())
        return LineKind::Skip;
    if (words.size() != 6)
        return LineKind::Bad;
    if (words.front() == kColumns[0])
        return words.back() == kColumns[5] ? LineKind::Skip : LineKind::Bad;
    std::array<QByteArrayView, 6> texts;
    std::copy(words.begin(), words.end(), texts.begin());
    return fillRow(texts, row) ? LineKind::Row : LineKind::Bad;
}

} // namespace qimtara::hunt
