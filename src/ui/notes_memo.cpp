// The notes box.
#include "ui/notes_memo.h"

#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

namespace qimtara::ui {
namespace {

// Enough lines to fill the box several times over: they go in before the first paint.
constexpr qsizetype kLinesAtOnce = 100;
// Lines taken in per idle slice, a few milliseconds of the editor's work.
constexpr qsizetype kLinesPerSlice = 1000;
// The slices wait for the box to be painted; a box that isn't painted by then goes on anyway.
constexpr int kLongestWaitForPaintMs = 200;
// A document this long is released in an idle pass rather than taken apart under the click.
constexpr int kBlocksWorthReleasingLater = 2000;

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
    // One slice per pass of the event loop, so the window answers between them.
    m_sliceTimer.setSingleShot(true);
    m_sliceTimer.setInterval(0);
    connect(&m_sliceTimer, &QTimer::timeout, this, &NotesMemo::loadSlice);
    viewport()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
}

QString NotesMemo::pendingText() const
{
    QString text;
    for (qsizetype line = m_nextLine; line < m_pending.size(); ++line) {
        text += m_pending.at(line);
        if (line + 1 < m_pending.size() || m_pendingLastEnded)
            text += u'\n';
    }
    return text;
}

QString NotesMemo::toPlainText() const
{
    QString text = QPlainTextEdit::toPlainText();
    if (hasPending())
        text += pendingText();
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

void NotesMemo::setBoxLines(LineStore lines)
{
    const qsizetype shown = lines.size() <= 2 * kLinesAtOnce ? lines.size() : kLinesAtOnce;
    QString text;
    for (qsizetype line = 0; line < shown; ++line) {
        text += lines.at(line);
        text += u'\n';
    }
    replaceText(text, shown < lines.size() ? std::move(lines) : LineStore(), shown, true);
}

void NotesMemo::setPlainText(const QString& text)
{
    const qsizetype shown = afterLines(text, 0, kLinesAtOnce);
    if (afterLines(text, shown, kLinesAtOnce) == text.size()) {
        replaceText(text, {}, 0, true); // short enough to take in at once
        return;
    }
    LineStore rest;
    const bool lastEnded = text.endsWith(u'\n');
    const QStringView tail = QStringView(text).mid(shown, text.size() - shown - (lastEnded ? 1 : 0));
    for (const QStringView line : tail.tokenize(u'\n'))
        rest.append(line);
    replaceText(text.left(shown), std::move(rest), 0, lastEnded);
}

void NotesMemo::replaceText(const QString& shown, LineStore rest, qsizetype next, bool lastEnded)
{
    m_pending = std::move(rest);
    m_nextLine = next;
    m_pendingLastEnded = lastEnded;
    m_awaitingPaint = false;
    dropOldDocument();
    QPlainTextEdit::setPlainText(shown);
    if (!hasPending())
        return;
    if (!isVisible()) {
        queueSlice();
        return;
    }
    m_awaitingPaint = true;
    QTimer::singleShot(kLongestWaitForPaintMs, this, [this] {
        if (m_awaitingPaint)
            queueSlice();
    });
}

void NotesMemo::dropOldDocument()
{
    // Taking apart tens of thousands of paragraphs costs milliseconds: a long document gives way
    // to a fresh one with the same settings, and goes when the window is idle.
    QTextDocument* old = document();
    if (old->blockCount() < kBlocksWorthReleasingLater)
        return;
    auto* fresh = new QTextDocument(this);
    fresh->setDocumentLayout(new QPlainTextDocumentLayout(fresh));
    fresh->setDefaultFont(old->defaultFont());
    fresh->setDefaultTextOption(old->defaultTextOption());
    fresh->setDocumentMargin(old->documentMargin());
    old->setParent(this); // not the editor's own any more, which it would delete at once
    setDocument(fresh);
    old->deleteLater();
}

void NotesMemo::clear() { replaceText({}, {}, 0, true); }

void NotesMemo::paintEvent(QPaintEvent* event)
{
    QPlainTextEdit::paintEvent(event);
    if (m_awaitingPaint)
        queueSlice(); // the first lines are on screen: the rest may follow
}

void NotesMemo::queueSlice()
{
    m_awaitingPaint = false;
    if (!m_sliceTimer.isActive())
        m_sliceTimer.start();
}

void NotesMemo::loadSlice()
{
    if (!hasPending())
        return;
    const qsizetype end = std::min(m_pending.size(), m_nextLine + kLinesPerSlice);
    QString slice;
    for (qsizetype line = m_nextLine; line < end; ++line) {
        slice += m_pending.at(line);
        if (line + 1 < m_pending.size() || m_pendingLastEnded)
            slice += u'\n';
    }
    // The text shown so far ends with a line break, so the slice goes on from there. It is part
    // of the text set, not an edit: nothing to undo, and the caret stays where it is.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const bool modified = document()->isModified();
    const bool undo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    cursor.insertText(slice);
    document()->setUndoRedoEnabled(undo);
    document()->setModified(modified);
    m_nextLine = end;
    if (hasPending()) {
        queueSlice();
    } else {
        m_pending.clear();
        m_nextLine = 0;
    }
}

void NotesMemo::loadPending()
{
    while (hasPending())
        loadSlice();
    m_awaitingPaint = false;
    m_sliceTimer.stop();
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
