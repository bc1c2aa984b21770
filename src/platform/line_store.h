// The lines of a box as the program keeps them. A LineSource gives the text of any of its lines
// on demand, so a source may hold numbers and write their text only when a line is painted,
// copied, exported or printed. LineStore is the source that holds free text: one character
// buffer and one end offset per line, so many short lines stay small.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace qimtara {

class LineSource {
public:
    virtual ~LineSource() = default;

    virtual qsizetype size() const = 0;
    // The text of line index (0 <= index < size()): a view into the source, or into scratch when
    // the text is made on demand. The view lasts until scratch or the source changes.
    virtual QStringView line(qsizetype index, QString& scratch) const = 0;
    // Bytes held, for memory figures.
    virtual qsizetype memoryBytes() const = 0;

    bool isEmpty() const { return size() == 0; }
    QString lineText(qsizetype index) const;
    // The box's text as the program writes it: every line followed by CR LF.
    QString boxText() const;
    QStringList toStringList() const;
};

class LineStore : public LineSource {
public:
    void append(QStringView line);
    void append(const LineStore& other);
    void clear();
    void reserve(qsizetype lines, qsizetype characters);

    qsizetype size() const override { return qsizetype(m_ends.size()); }
    QStringView line(qsizetype index, QString&) const override { return at(index); }
    qsizetype memoryBytes() const override;
    QStringView at(qsizetype index) const;
    QStringView last() const { return at(size() - 1); }

    static LineStore fromStringList(const QStringList& lines);

private:
    std::vector<char16_t> m_chars;
    std::vector<qsizetype> m_ends;
};

} // namespace qimtara
