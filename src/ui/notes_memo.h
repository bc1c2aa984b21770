// The editable notes box: a plain text editor whose text reads as lines ending with CR LF.
// A long text (the progression search writes about 20,900 lines) is shown from its first lines at
// once and the rest joins the editor in slices while the window is idle, so the click is answered
// within milliseconds; anything that reads or edits the box first takes in what is still pending.
#pragma once

#include "platform/line_store.h"

#include <QPlainTextEdit>
#include <QTimer>

namespace qimtara::ui {

class NotesMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NotesMemo(QWidget* parent);

    // The box's text with CR LF between lines: "a\r\nb\r\n" after adding the lines a and b.
    QString boxText() const;
    void setBoxText(const QString& text);
    // The box holding these lines, each ended by a line break: as setBoxText of their box text.
    void setBoxLines(LineStore lines);
    // Adds a line by the box rule: after the text when it is empty or ends with a line break,
    // else after a line break.
    void addLine(const QString& line);
    void addLines(const QStringList& lines);
    int lineCount() const; // the number of lines as the box counts them
    void clearBox() { clear(); }

    // The editor's own ways in, kept whole: what is pending is dropped or taken in first.
    void clear();
    void setPlainText(const QString& text);
    QString toPlainText() const;

    // Takes in at once what is still pending.
    void loadPending();
    bool hasPending() const { return m_nextLine < m_pending.size(); }
    // Whether a slice is due: once nothing is pending and none is due, the text changes only by
    // what is done to the box.
    bool sliceDue() const { return m_sliceTimer.isActive() || m_awaitingPaint; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The editor takes shown now; the lines of rest from next on follow in slices.
    void replaceText(const QString& shown, LineStore rest, qsizetype next, bool lastEnded);
    void dropOldDocument();
    QString pendingText() const;
    void queueSlice();
    void loadSlice();

    LineStore m_pending; // the lines still to join the editor, from m_nextLine on
    qsizetype m_nextLine = 0;
    bool m_pendingLastEnded = true; // the last pending line ends with a line break
    bool m_awaitingPaint = false; // the first lines are set but not yet on screen
    QTimer m_sliceTimer;
};

} // namespace qimtara::ui
