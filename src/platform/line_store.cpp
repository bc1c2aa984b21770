// Line sources and the compact list of free text lines.
#include "platform/line_store.h"

#include "platform/text_box.h"

namespace qimtara {

QString LineSource::lineText(qsizetype index) const
{
    QString scratch;
    const QStringView text = line(index, scratch);
    return text.data() == scratch.constData() ? scratch.left(text.size()) : text.toString();
}

QString LineSource::boxText() const
{
    QString text;
    QString scratch;
    for (qsizetype index = 0; index < size(); ++index) {
        text += line(index, scratch);
        text += kLineBreak;
    }
    return text;
}

QStringList LineSource::toStringList() const
{
    QStringList lines;
    lines.reserve(size());
    QString scratch;
    for (qsizetype index = 0; index < size(); ++index)
        lines << line(index, scratch).toString();
    return lines;
}

void LineStore::append(QStringView line)
{
    const auto* begin = reinterpret_cast<const char16_t*>(line.utf16());
    m_ends.reserve(m_ends.size() + 1); // both grow or neither does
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
