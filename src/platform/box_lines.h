// The content of one box: stretches of lines taken from sources, in order. A list box shows a
// run's expressions followed by primes of the search's table; each is a stretch that refers to
// its source, so a listed prime costs nothing beyond its place in the table. Free text lines
// go to a store of the box's own.
#pragma once

#include "platform/line_store.h"

#include <memory>
#include <vector>

namespace qimtara {

class BoxLines : public LineSource {
public:
    qsizetype size() const override { return m_size; }
    QStringView line(qsizetype index, QString& scratch) const override;
    qsizetype memoryBytes() const override;

    // Line `index` of source, as a new last line. Continuing the last stretch costs nothing.
    void appendLineOf(const std::shared_ptr<const LineSource>& source, qsizetype index);
    // Lines first .. first + count - 1 of source.
    void appendLinesOf(const std::shared_ptr<const LineSource>& source, qsizetype first, qsizetype count);
    // A line of free text.
    void appendText(QStringView text);
    // After this, the next appendLineOf allocates nothing (so it can't fail).
    void reserveOneMore();
    void clear();

private:
    struct Stretch {
        std::shared_ptr<const LineSource> source;
        qsizetype first; // the source's index of the stretch's first line
        qsizetype count;
        qsizetype start; // the box's index of the stretch's first line
    };

    const Stretch& stretchOf(qsizetype index) const;

    std::vector<Stretch> m_stretches;
    std::shared_ptr<LineStore> m_texts; // the free text lines, shared with their stretches
    qsizetype m_size = 0;
};

} // namespace qimtara
