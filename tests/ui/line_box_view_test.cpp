// The line boxes after the largest run that fits 32 bits: the widest values and the most negative
// distance are shown whole (broken at the box's edge, never cut), the last rows can be scrolled to,
// and a screen reader finds each box as a list of rows with their texts.
#include "window_fixture.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace qimtara::ui;

namespace {

// The row whose text is widest in the box's font; ties go to the first.
qsizetype widestRow(const LineBoxView* box)
{
    const QFontMetrics metrics(box->font());
    qsizetype widest = 0;
    int widestAdvance = -1;
    for (qsizetype row = 0; row < box->count(); ++row) {
        const int advance = metrics.horizontalAdvance(box->line(row));
        if (advance > widestAdvance) {
            widest = row;
            widestAdvance = advance;
        }
    }
    return widest;
}

// The row of the most negative number in a column of numbers and "...".
qsizetype mostNegativeRow(const LineBoxView* box)
{
    qsizetype found = -1;
    qint64 lowest = 0;
    for (qsizetype row = 0; row < box->count(); ++row) {
        bool number = false;
        const qint64 value = box->line(row).toLongLong(&number);
        if (number && value < lowest) {
            found = row;
            lowest = value;
        }
    }
    return found;
}

} // namespace

class LineBoxViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>();
        QVERIFY(m_fixture->showActive());
        // n -46340..46339 of n(n+1)+41: values up to 2147441981, ten-digit distances.
        w().Editn->setText(QStringLiteral("-46340"));
        w().Editm->setText(QStringLiteral("46339"));
        w().BtnCalcul->click();
        QVERIFY(m_fixture->errors.empty());
    }
    void cleanup() { m_fixture.reset(); }

    void widestLinesShowEveryCharacter_data();
    void widestLinesShowEveryCharacter();
    void lastRowsCanBeScrolledTo();
    void screenReadersSeeAListOfRows();
    void screenReadersFollowClearAndAppend();

private:
    TFQimtara& w() { return m_fixture->w(); }
    LineBoxView* box(const QString& name) { return w().findChild<LineBoxView*>(name); }
    std::unique_ptr<WindowFixture> m_fixture;
};

void LineBoxViewTest::widestLinesShowEveryCharacter_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("mostNegative"); // the most negative number rather than the widest text
    for (const char* name : {"ListBoxBin", "MemoVal", "MemoPrime", "MemoIndicePrime", "MemoDistance"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
    QTest::newRow("MemoDistance most negative") << QStringLiteral("MemoDistance") << true;
}

void LineBoxViewTest::widestLinesShowEveryCharacter()
{
    QFETCH(QString, box);
    QFETCH(bool, mostNegative);
    LineBoxView* view = this->box(box);
    QVERIFY(view);
    const qsizetype row = mostNegative ? mostNegativeRow(view) : widestRow(view);
    QVERIFY(row >= 0);
    const QString text = view->line(row);
    const QStringList pieces = view->visualLines(row);
    const QFontMetrics metrics(view->font());

    // Every character is drawn, in order, and each piece fits the room of the box.
    QCOMPARE(pieces.join(QString()), text);
    for (const QString& piece : pieces)
        QVERIFY2(piece.size() == 1 || metrics.horizontalAdvance(piece) <= view->textWidth(),
                 qPrintable(piece));
    if (metrics.horizontalAdvance(text) > view->textWidth())
        QVERIFY(pieces.size() >= 2);

    // Scrolled to, the row shows all its pieces inside the box.
    view->setItemIndex(row);
    const QRect rect = view->rowRect(row);
    QCOMPARE(rect.height(), int(pieces.size()) * view->rowHeight());
    QVERIFY(view->viewport()->rect().contains(rect));
}

void LineBoxViewTest::lastRowsCanBeScrolledTo()
{
    for (LineBoxView* view : {w().ListBoxBin, w().MemoVal, w().MemoDistance}) {
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        const QRect last = view->rowRect(view->count() - 1);
        QVERIFY(!last.isNull());
        QVERIFY(view->viewport()->rect().contains(last));
    }
}

void LineBoxViewTest::screenReadersSeeAListOfRows()
{
    LineBoxView* view = w().MemoDistance;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), int(view->count()));
    for (int row : {0, 1, 40'000, int(view->count() - 1)}) {
        QAccessibleInterface* item = list->child(row);
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), view->line(row));
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), row);
        QCOMPARE(list->child(row), item); // the same item each time it is asked for
    }
    // The first row is in sight, where the reader says it is; a selected row says so.
    view->setFocus();
    view->setItemIndex(0);
    QAccessibleInterface* first = list->child(0);
    QVERIFY(first->state().selected);
    QVERIFY(!first->state().invisible);
    const QPoint centre = first->rect().center();
    QCOMPARE(list->childAt(centre.x(), centre.y()), first);
    QVERIFY(list->child(40'000)->state().invisible);
}

void LineBoxViewTest::screenReadersFollowClearAndAppend()
{
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w().ListBoxBin);
    QVERIFY(list->child(5)->isValid());
    w().btnClear->click();
    QCOMPARE(list->childCount(), 0);
    QVERIFY(!list->child(0));
    w().ListBoxBin->appendLine(u"41");
    w().ListBoxBin->flushPending();
    QCOMPARE(list->childCount(), 1);
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("41"));
}

QTEST_MAIN(LineBoxViewTest)
#include "line_box_view_test.moc"
