// The editable notes box: a plain text editor whose text reads as lines ending with CR LF.
#pragma once

#include <QPlainTextEdit>

namespace qimtara::ui {

class NotesMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NotesMemo(QWidget* parent);

    // The box's text with CR LF between lines: "a\r\nb\r\n" after adding the lines a and b.
    QString boxText() const;
    void setBoxText(const QString& text);
    // Adds a line by the box rule: after the text when it is empty or ends with a line break,
    // else after a line break.
    void addLine(const QString& line);
    void addLines(const QStringList& lines);
    int lineCount() const; // the number of lines as the box counts them
    void clearBox() { clear(); }
};

} // namespace qimtara::ui
