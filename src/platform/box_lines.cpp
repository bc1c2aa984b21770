// The stretches of a box.
#include "platform/box_lines.h"

#include <algorithm>

namespace qimtara {

const BoxLines::Stretch& BoxLines::stretchOf(qsizetype index) const
{
    // Most boxes hold one or two stretches, and most lookups fall in the last one.
    if (index >= m_stretches.back().start)
        return m_stretches.back();
    const auto after
        = std::upper_bound(m_stretches.begin(), m_stretches.end(), index,
                           [](qsizetype at, const Stretch& stretch) { return at < stretch.start; });
    return *(after - 1);
}

QStringView BoxLines::line(qsizetype index, QString& scratch) const
{
    const Stretch& stretch = stretchOf(index);
    return stretch.source->line(stretch.first + index - stretch.start, scratch);
}

qsizetype BoxLines::memoryBytes() const
{
    qsizetype bytes = qsizetype(m_stretches.capacity()) * qsizetype(sizeof(Stretch));
    if (m_texts)
        bytes += m_texts->memoryBytes();
    return bytes;
}

void BoxLines::appendLineOf(const std::shared_ptr<const LineSource>& source, qsizetype index)
{
    appendLinesOf(source, index, 1);
}

void BoxLines::appendLinesOf(const std::shared_ptr<const LineSource>& source, qsizetype first,
                             qsizetype count)
{
    if (count <= 0)
        return;
    if (!m_stretches.empty()) {
        Stretch& last = m_stretches.back();
        if (last.source == source && last.first + last.count == first) {
            last.count += count;
            m_size += count;
            return;
        }
    }
    m_stretches.push_back({source, first, count, m_size});
    m_size += count;
}

void BoxLines::appendText(QStringView text)
{
    if (!m_texts)
        m_texts = std::make_shared<LineStore>();
    reserveOneMore();
    m_texts->append(text);
    appendLineOf(m_texts, m_texts->size() - 1);
}

void BoxLines::reserveOneMore()
{
    if (m_stretches.size() == m_stretches.capacity())
        m_stretches.reserve(std::max<size_t>(4, 2 * m_stretches.capacity()));
}

void BoxLines::clear()
{
    m_stretches.clear();
    m_texts.reset();
    m_size = 0;
}

} // namespace qimtara
