// The notes box.
#include "ui/notes_memo.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

namespace qimtara::ui {
namespace {

// Enough lines to fill the box several times over: they go in before the first paint.
constexpr qsizetype kLinesAtOnce = 200;
// Lines taken in per idle slice, a few milliseconds of the editor's work.
constexpr qsizetype kLinesPerSlice = 1000;
// The first slice waits for the box to be painted.
constexpr int kFirstSliceDelayMs = 20;

// The position after count more line breaks from `from`, or the end of the text.
qsizetype afterLines(const QString& text, qsizetype from, qsizetype count)
{
    qsizetype at = from;
    for (qsizetype line = 0; line < count; ++line) {
        at = text.indexOf(u'\n', at);
        if (at < 0)
            return text.size();
        ++at;
    }
    return at;
}

} // namespace

NotesMemo::NotesMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    viewport()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
}

QString NotesMemo::toPlainText() const
{
    QString text = QPlainTextEdit::toPlainText();
    if (hasPending())
        text += QStringView(m_pending).mid(m_pendingStart);
    return text;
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

void NotesMemo::setPlainText(const QString& text)
{
    m_pending.clear();
    const qsizetype shown = afterLines(text, 0, kLinesAtOnce);
    if (afterLines(text, shown, kLinesAtOnce) == text.size()) {
        QPlainTextEdit::setPlainText(text); // short enough to take in at once
        return;
    }
    QPlainTextEdit::setPlainText(text.left(shown));
    m_pending = text;
    m_pendingStart = shown;
    if (!m_sliceQueued) {
        m_sliceQueued = true;
        QTimer::singleShot(kFirstSliceDelayMs, this, &NotesMemo::loadSlice);
    }
}

void NotesMemo::clear()
{
    m_pending.clear();
    QPlainTextEdit::clear();
}

void NotesMemo::loadSlice()
{
    m_sliceQueued = false;
    if (!hasPending())
        return;
    const qsizetype end = afterLines(m_pending, m_pendingStart, kLinesPerSlice);
    // The text shown so far ends with a line break, so the slice goes on from there. It is part
    // of the text set, not an edit: nothing to undo, and the caret stays where it is.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const bool modified = document()->isModified();
    const bool undo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    cursor.insertText(QStringView(m_pending).mid(m_pendingStart, end - m_pendingStart).toString());
    document()->setUndoRedoEnabled(undo);
    document()->setModified(modified);
    m_pendingStart = end;
    if (m_pendingStart >= m_pending.size()) {
        m_pending.clear();
        return;
    }
    m_sliceQueued = true;
    QTimer::singleShot(0, this, &NotesMemo::loadSlice);
}

void NotesMemo::loadPending()
{
    while (hasPending())
        loadSlice();
}

bool NotesMemo::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        loadPending(); // the user is about to move in or change the whole text
        break;
    default:
        break;
    }
    return QPlainTextEdit::event(event);
}

bool NotesMemo::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
        loadPending();
        break;
    default:
        break;
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

void NotesMemo::addLine(const QString& line)
{
    loadPending();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (document()->lastBlock().text().isEmpty())
        cursor.insertText(line + u'\n');
    else
        cursor.insertText(u'\n' + line);
}

void NotesMemo::addLines(const QStringList& lines)
{
    loadPending();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (const QString& line : lines)
        addLine(line);
    cursor.endEditBlock();
}

int NotesMemo::lineCount() const
{
    // A final line break opens no new line.
    const QString text = toPlainText();
    const auto breaks = int(text.count(u'\n'));
    return text.isEmpty() || text.endsWith(u'\n') ? breaks : breaks + 1;
}

} // namespace qimtara::ui
