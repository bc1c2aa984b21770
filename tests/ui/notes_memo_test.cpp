// The notes box with a long text, as the progression search writes it: the text and the line rule
// are whole at once, the editor takes the rest in while idle, and anything that reads or edits
// the box first takes in what is pending, so no edit lands in the wrong place and no late slice
// comes back after the text was replaced.
#include "platform/line_store.h"
#include "primes/builtin_tables.h"
#include "primes/progressions.h"
#include "ui/notes_memo.h"
#include "ui/window_look.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <functional>

using namespace qimtara::ui;

namespace {

// The notes the progression search writes over the built-in table: 20,890 lines.
QString progressionNotes()
{
    const auto table = qimtara::LineStore::fromStringList(qimtara::primes::builtInPrimeLines());
    return qimtara::primes::searchProgressions(table).lines.boxText();
}

using Action = std::function<void(NotesMemo&)>;

} // namespace

Q_DECLARE_METATYPE(Action)

class NotesMemoTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 200);
        m_memo = new NotesMemo(m_window.get());
        m_memo->setGeometry(0, 0, 336, 129);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void longTextIsWholeAtOnceAndJoinsWhileIdle();
    void readingOrEditingTakesInThePendingTextFirst_data();
    void readingOrEditingTakesInThePendingTextFirst();
    void replacingTheTextDropsWhatIsPending_data();
    void replacingTheTextDropsWhatIsPending();

private:
    std::unique_ptr<QWidget> m_window;
    NotesMemo* m_memo = nullptr;
};

void NotesMemoTest::longTextIsWholeAtOnceAndJoinsWhileIdle()
{
    const QString notes = progressionNotes();
    m_memo->setBoxText(notes);
    QVERIFY(m_memo->hasPending());
    QVERIFY(m_memo->document()->blockCount() < 1000); // the first lines only, for the first paint
    QCOMPARE(m_memo->boxText(), notes);
    QCOMPARE(m_memo->lineCount(), int(notes.count(QStringLiteral("\r\n"))));

    QTRY_VERIFY(!m_memo->hasPending());
    QCOMPARE(m_memo->boxText(), notes);
    QCOMPARE(m_memo->document()->blockCount(), m_memo->lineCount() + 1); // and the empty last one
    QVERIFY(!m_memo->document()->isUndoAvailable()); // the text set is no edit to undo
    QCOMPARE(m_memo->textCursor().position(), 0);
    QCOMPARE(m_memo->verticalScrollBar()->value(), 0);
}

void NotesMemoTest::readingOrEditingTakesInThePendingTextFirst_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("before"); // expected text: before + the notes + after
    QTest::addColumn<QString>("after");

    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [k, modifiers](NotesMemo& memo) { QTest::keyClick(&memo, k, modifiers); };
    };
    QTest::newRow("typing at the caret") << Action(key(Qt::Key_X)) << "x"
                                         << "";
    QTest::newRow("typing at the end") << Action([key](NotesMemo& memo) {
        key(Qt::Key_End, Qt::ControlModifier)(memo);
        key(Qt::Key_X)(memo);
    }) << ""
                                       << "x";
    QTest::newRow("a line added") << Action([](NotesMemo& memo) { memo.addLine(QStringLiteral("note")); })
                                  << ""
                                  << "note\r\n";
    QTest::newRow("a click, then a key") << Action([key](NotesMemo& memo) {
        QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        key(Qt::Key_End, Qt::ControlModifier)(memo);
        key(Qt::Key_Backspace)(memo);
    }) << ""
                                         << "<drop the last line break>";
}

void NotesMemoTest::readingOrEditingTakesInThePendingTextFirst()
{
    QFETCH(Action, action);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QString notes = progressionNotes();
    m_memo->setBoxText(notes);
    m_memo->setFocus();
    QVERIFY(m_memo->hasPending());
    action(*m_memo);
    QVERIFY(!m_memo->hasPending());
    const QString expected
        = after == QStringLiteral("<drop the last line break>") ? notes.chopped(2) : before + notes + after;
    QCOMPARE(m_memo->boxText(), expected);
    QVERIFY(!m_memo->sliceDue()); // no late slice can change it
    // Only the edit is undone, not the text set.
    if (!before.isEmpty() || after == QStringLiteral("x")) {
        QTest::keyClick(m_memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_memo->boxText(), notes);
    }
}

void NotesMemoTest::replacingTheTextDropsWhatIsPending_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("expected");
    QTest::newRow("clear button") << Action([](NotesMemo& memo) { memo.clearBox(); }) << "";
    QTest::newRow("a short text") << Action([](NotesMemo& memo) {
        memo.setBoxText(QStringLiteral("a\r\nb\r\n"));
    }) << "a\r\nb\r\n";
    QTest::newRow("the same long text again")
        << Action([](NotesMemo& memo) { memo.setBoxText(progressionNotes()); }) << progressionNotes();
    // The editor then gives up a document of 20,890 paragraphs for a fresh one.
    QTest::newRow("a long text after one taken in whole") << Action([](NotesMemo& memo) {
        memo.loadPending();
        memo.setBoxText(QStringLiteral("x\r\n") + progressionNotes());
    }) << QStringLiteral("x\r\n") + progressionNotes();
}

void NotesMemoTest::replacingTheTextDropsWhatIsPending()
{
    QFETCH(Action, action);
    QFETCH(QString, expected);
    m_memo->setBoxText(progressionNotes());
    QVERIFY(m_memo->hasPending());
    action(*m_memo);
    QCOMPARE(m_memo->boxText(), expected);
    QTRY_VERIFY(!m_memo->hasPending());
    QTRY_VERIFY(!m_memo->sliceDue()); // no late slice can change it
    QCOMPARE(m_memo->boxText(), expected);
    QCOMPARE(m_memo->toPlainText(), m_memo->QPlainTextEdit::toPlainText()); // all of it in the editor
    // Whatever document holds it reads and edits as the box did.
    QCOMPARE(m_memo->document()->defaultFont(), m_memo->font());
    QCOMPARE(m_memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    m_memo->setFocus();
    QTest::keyClick(m_memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(m_memo, QStringLiteral("note"));
    QCOMPARE(m_memo->boxText(), expected + QStringLiteral("note"));
}

QTEST_MAIN(NotesMemoTest)
#include "notes_memo_test.moc"
