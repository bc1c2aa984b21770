// Compact line list.
#include "platform/line_store.h"

namespace qimtara {

void LineStore::append(QStringView line)
{
    const auto* begin = reinterpret_cast<const char16_t*>(line.utf16());
    m_chars.insert(m_chars.end(), begin, begin + line.size());
    m_ends.push_back(qsizetype(m_chars.size()));
}

void LineStore::append(const LineStore& other)
{
    for (qsizetype index = 0; index < other.size(); ++index)
        append(other.at(index));
}

void LineStore::clear()
{
    m_chars.clear();
    m_ends.clear();
}

void LineStore::reserve(qsizetype lines, qsizetype characters)
{
    m_ends.reserve(size_t(lines));
    m_chars.reserve(size_t(characters));
}

QStringView LineStore::at(qsizetype index) const
{
    const qsizetype begin = index == 0 ? 0 : m_ends[size_t(index - 1)];
    const qsizetype end = m_ends[size_t(index)];
    return QStringView(m_chars.data() + begin, end - begin);
}

QString LineStore::boxText() const
{
    QString text;
    text.reserve(qsizetype(m_chars.size()) + 2 * size());
    for (qsizetype index = 0; index < size(); ++index) {
        text += at(index);
        text += QStringLiteral("\r\n");
    }
    return text;
}

QStringList LineStore::toStringList() const
{
    QStringList lines;
    lines.reserve(size());
    for (qsizetype index = 0; index < size(); ++index)
        lines << at(index).toString();
    return lines;
}

LineStore LineStore::fromStringList(const QStringList& lines)
{
    LineStore store;
    for (const QString& line : lines)
        store.append(line);
    return store;
}

qsizetype LineStore::memoryBytes() const
{
    const qsizetype characters = qsizetype(m_chars.capacity()) * qsizetype(sizeof(char16_t));
    const qsizetype ends = qsizetype(m_ends.capacity()) * qsizetype(sizeof(qsizetype));
    return characters + ends;
}

} // namespace qimtara
