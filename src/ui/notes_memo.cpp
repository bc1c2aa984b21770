// The notes box.
#include "ui/notes_memo.h"

#include <QTextBlock>
#include <QTextCursor>

namespace qimtara::ui {

NotesMemo::NotesMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

QString NotesMemo::boxText() const
{
    // The document keeps one paragraph per line; a text ending with a line break ends with an
    // empty paragraph.
    QString text = toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void NotesMemo::setBoxText(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(plain);
}

void NotesMemo::addLine(const QString& line)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (document()->lastBlock().text().isEmpty())
        cursor.insertText(line + u'\n');
    else
        cursor.insertText(u'\n' + line);
}

void NotesMemo::addLines(const QStringList& lines)
{
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (const QString& line : lines)
        addLine(line);
    cursor.endEditBlock();
}

int NotesMemo::lineCount() const
{
    // A final line break opens no new line.
    const int blocks = document()->blockCount();
    return document()->lastBlock().text().isEmpty() ? blocks - 1 : blocks;
}

} // namespace qimtara::ui
