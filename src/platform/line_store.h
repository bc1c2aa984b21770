// A compact, append-only list of text lines: the content of a result column or a list box.
// One character buffer and one end offset per line, so millions of short lines stay small
// and appending costs no allocation per line.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace qimtara {

class LineStore {
public:
    void append(QStringView line);
    void append(const LineStore& other);
    void clear();
    void reserve(qsizetype lines, qsizetype characters);

    qsizetype size() const { return qsizetype(m_ends.size()); }
    bool isEmpty() const { return m_ends.empty(); }
    QStringView at(qsizetype index) const;
    QStringView last() const { return at(size() - 1); }

    // The box's text as the program writes it: every line followed by CR LF.
    QString boxText() const;
    QStringList toStringList() const;
    static LineStore fromStringList(const QStringList& lines);

    // Bytes held, for memory figures.
    qsizetype memoryBytes() const;

private:
    std::vector<char16_t> m_chars;
    std::vector<qsizetype> m_ends;
};

} // namespace qimtara
