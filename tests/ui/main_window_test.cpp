// The main window offscreen: its state after start-up, the built-in lists, the window's own
// handlers, the keyboard rules, the hints and whether every caption fits its control.
#include "window_fixture.h"

#include "platform/program_folder.h"
#include "primes/builtin_tables.h"
#include "ui/notes_memo.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QToolTip>

using namespace qimtara::ui;

// Checks a main window built anew for each test function and each data row, so nothing typed,
// clicked or cleared in one run reaches the next. The tests read and drive the window's public
// controls and compare texts, counts and geometry with fixed values, or with primes worked out by
// the search core. Tests that depend on focus, real clicks, hints or final sizes first show and
// activate the window, while the others work on it without that step. The caption test relies on
// two helpers that return an empty text for a fit and a description for a misfit.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests, while init and cleanup run around each of them, data rows
    // included.
    void initTestCase() { prepareApplication(); }
    void init() { m_fixture = std::make_unique<WindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void startUpState();
    void builtInLists();
    void windowHasAFixedSize();
    void clearEmptiesEveryListButKeepsTheRest();
    void enteringTheExpressionEditEmptiesBothEdits();
    void radioGroupSetsSysHarfOnlyOnChange();
    void menuItemWithoutHandlerDoesNothing();
    void keyboardRules_data();
    void keyboardRules();
    void hintsFallBackToTheEnclosingControl_data();
    void hintsFallBackToTheEnclosingControl();
    void captionsFitTheirControls();
    void memoLinesCanBeSelectedAndCopied();

private:
    // Usable only between init and cleanup: outside them m_fixture is null and the dereference is
    // undefined.
    TFQimtara& w() { return m_fixture->w(); }
    std::unique_ptr<WindowFixture> m_fixture;
};

void MainWindowTest::startUpState()
{
    // The list already holds 2, the only even prime, which is why the search below stands at
    // candidate 3 with one prime stored.
    QCOMPARE(linesOf(w().ListBoxBin), QStringList{QStringLiteral("2")});
    QCOMPARE(w().BtnSearchPrime->text(), QStringLiteral("بحث عن الأعداد ألاولية"));
    QCOMPARE(w().radioIndex(), 0);
    QCOMPARE(w().state().SysHarf, 0);
    QCOMPARE(w().state().stop, true);
    QCOMPARE(w().state().search.candidate(), 3);
    QCOMPARE(w().state().search.primes().toVector(), std::vector<qint64>{2});
    QVERIFY(m_fixture->errors.empty());
    QCOMPARE(qApp->property("helpFile").toString(),
             qimtara::programFolder() + QStringLiteral("HelpVelmora.chm"));
    QCOMPARE(w().editExpression->text(), QStringLiteral("المعادلة"));
    QCOMPARE(w().editValExp->text(), QStringLiteral("القيمة"));
    const QStringList edits{w().Editn->text(), w().Editk->text(),  w().Editp->text(),
                            w().Editm->text(), w().editSk->text(), w().editSp->text()};
    QCOMPARE(edits, (QStringList{"0", "1", "41", "100", "+", "+"}));
    // isHidden reports the control's own flag, so it gives an answer even when the window isn't on
    // screen; isVisible would then be false for every control.
    QVERIFY(!w().L_erreur->isHidden());
    // The casts give the braced list one element type, since the loop needs a common QWidget
    // pointer for controls of different classes.
    for (QWidget* hidden : {static_cast<QWidget*>(w().Label10), static_cast<QWidget*>(w().BtnIsPrime),
                            static_cast<QWidget*>(w().BtnCalcEcarts)})
        QVERIFY(hidden->isHidden());
    const QString title = w().windowTitle();
    // The title's parts are set apart by runs of spaces, 33 here and 38 further on, and the test
    // builds them by count because a wrong number would be hard to see in a literal.
    QVERIFY(title.startsWith(QStringLiteral("بسم الله الرحمن الرحيم") + QString(33, u' ')
                             + QStringLiteral("برنامج")));
    QVERIFY(title.contains(QStringLiteral("الإصدار  1.08") + QString(38, u' ')
                           + QStringLiteral("Qimtara Version 1.08")));
    QVERIFY(title.endsWith(QStringLiteral("Qimtara Version 1.08")));
}

void MainWindowTest::builtInLists()
{
    // Each gap line ends in a tab, and row i of the gaps belongs to row i of the primes, so both
    // lists must have the same length.
    const LineBoxView* primes = w().MemoListPrime;
    const LineBoxView* gaps = w().MemoDist;
    QCOMPARE(primes->count(), qsizetype(10936));
    QCOMPARE(gaps->count(), qsizetype(10936));
    QCOMPARE(primes->line(0), u"2");
    QCOMPARE(primes->line(10935), u"115763");
    QCOMPARE(gaps->line(0), u"1\t");
    QCOMPARE(gaps->line(10935), u"6\t");
    // Reference: the search core's own primes; each gap line is the difference to the next one.
    const QStringList expected = firstPrimes(10937);
    // One more prime is fetched than there are rows because the last row needs a successor: row
    // 10935 holds 115763, and its gap of 6 leads to 115769, which isn't listed. The first row
    // gives 3 - 2 = 1.
    for (qsizetype row = 0; row < 10936; ++row) {
        QCOMPARE(primes->line(row), QStringView(expected[row]));
        const qint64 gap = expected[row + 1].toLongLong() - expected[row].toLongLong();
        QCOMPARE(gaps->line(row), QStringView(QString::number(gap) + u'\t'));
    }
}

void MainWindowTest::windowHasAFixedSize()
{
    QVERIFY(m_fixture->showActive());
    // Equal minimum and maximum sizes are what pin the window: Qt clamps the resize to 1400 x 800
    // below to them, so the central widget keeps its size.
    QCOMPARE(w().minimumSize(), w().maximumSize());
    QCOMPARE(w().centralWidget()->size(), QSize(1264, 661));
    w().resize(1400, 800);
    QCOMPARE(w().centralWidget()->size(), QSize(1264, 661));
    QCOMPARE(w().PageControl1->geometry(), QRect(0, 0, 1264, 642));
    // The pages and the status bar fill the central widget without a gap: 642 + 19 = 661.
    QCOMPARE(w().StatusBar1->geometry(), QRect(0, 642, 1264, 19));
    QCOMPARE(w().layoutDirection(), Qt::RightToLeft);
    // The box keeps its own left-to-right direction inside a right-to-left window, so its digits
    // aren't laid out from the other side.
    QCOMPARE(w().ListBoxBin->layoutDirection(), Qt::LeftToRight);
}

void MainWindowTest::clearEmptiesEveryListButKeepsTheRest()
{
    // Filled beforehand, as checks on boxes that were empty from the start would prove nothing.
    // The notes must go, while the binary edit and the radio choice must stay.
    w().MemoLog->addLine(QStringLiteral("note"));
    w().eNbreBin->setText(QStringLiteral("101"));
    w().setRadioIndex(2);
    w().btnClear->click();
    for (LineBoxView* box : {w().ListBoxBin, w().MemoVal, w().MemoPrime, w().MemoIndicePrime,
                             w().MemoDistance, w().MemoListPrime, w().MemoDist})
        QCOMPARE(box->count(), qsizetype(0));
    QCOMPARE(w().MemoLog->boxText(), QString());
    QCOMPARE(w().editExpression->text(), QString());
    QCOMPARE(w().editValExp->text(), QString());
    QCOMPARE(w().eNbreBin->text(), QStringLiteral("101"));
    QCOMPARE(w().Editm->text(), QStringLiteral("100"));
    // The value 2 comes from setRadioIndex, so this also expects a choice made in code, not only
    // one made by mouse, to reach SysHarf.
    QCOMPARE(w().state().SysHarf, 2);
    QCOMPARE(w().radioIndex(), 2);
    QCOMPARE(w().state().search.candidate(), 3);
    QVERIFY(!w().L_erreur->isHidden());
}

void MainWindowTest::enteringTheExpressionEditEmptiesBothEdits()
{
    QVERIFY(m_fixture->showActive());
    // Both edits get a matching pair, 41 * 42 + 41 = 1763, so that emptying only the clicked one
    // would be noticed.
    w().editValExp->setText(QStringLiteral("1763"));
    w().editExpression->setText(QStringLiteral("41*(41+1)+41"));
    QTest::mouseClick(w().editExpression, Qt::LeftButton);
    QVERIFY(w().editExpression->hasFocus());
    QCOMPARE(w().editExpression->text(), QString());
    QCOMPARE(w().editValExp->text(), QString());

    // By keyboard too: Tab from editSp's predecessor order lands on it from MemoPrime.
    w().editValExp->setText(QStringLiteral("43"));
    // The click left the focus in the expression edit. It has to move elsewhere first, or Tab
    // couldn't enter that edit again.
    w().MemoPrime->setFocus();
    QTest::keyClick(w().MemoPrime, Qt::Key_Tab);
    QVERIFY(w().editExpression->hasFocus());
    QCOMPARE(w().editValExp->text(), QString());
}

void MainWindowTest::radioGroupSetsSysHarfOnlyOnChange()
{
    QVERIFY(m_fixture->showActive());
    auto* second = w().RadioGroup1Items->button(1);
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(w().state().SysHarf, 1);
    // An activation sets it back to 0; clicking the item already shown doesn't run the handler.
    w().state().SysHarf = 0;
    // Setting SysHarf directly doesn't move the radio group, which still shows item 1. The click
    // therefore changes no choice and the 0 survives; a handler run on every click would put 1
    // back.
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(w().state().SysHarf, 0);
    QTest::mouseClick(w().RadioGroup1Items->button(2), Qt::LeftButton);
    QCOMPARE(w().state().SysHarf, 2);
}

void MainWindowTest::menuItemWithoutHandlerDoesNothing()
{
    // The list is compared with its own earlier content, so this test doesn't depend on what
    // start-up puts there.
    const QStringList before = linesOf(w().ListBoxBin);
    w().exteToBin1->trigger();
    QCOMPARE(linesOf(w().ListBoxBin), before);
    QCOMPARE(w().MemoLog->boxText(), QString());
    QVERIFY(m_fixture->errors.empty() && m_fixture->messages.empty());
    // The window's two menus, then the explore menu after them.
    const QList<QAction*> menus = w().MainMenu1->actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus[0]->menu(), w().Fichier1);
    QCOMPARE(menus[1]->menu(), w().N1);
    QCOMPARE(menus[2]->menu(), w().MenuExplore);
}

void MainWindowTest::keyboardRules_data()
{
    // Each row names the control with the focus, the key and its modifiers, then the expected
    // clicks of BtnCalcul and of the focused control. The last number must be 0 where the focus
    // isn't on a button.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("calculClicks");
    QTest::addColumn<int>("focusedButtonClicks");

    QTest::newRow("enter in an edit") << "Editn" << int(Qt::Key_Return) << 0 << 1 << 0;
    QTest::newRow("keypad enter in an edit")
        << "Editn" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1 << 0;
    QTest::newRow("esc in an edit") << "eNbreDec" << int(Qt::Key_Escape) << 0 << 1 << 0;
    QTest::newRow("shift+enter does nothing")
        << "Editn" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 0 << 0;
    QTest::newRow("enter in the list box") << "ListBoxBin" << int(Qt::Key_Return) << 0 << 1 << 0;
    QTest::newRow("enter on another button clicks it")
        << "BtnInverseChaine" << int(Qt::Key_Return) << 0 << 0 << 1;
    // Esc goes to BtnCalcul even from another button, whereas Enter clicks the button that has the
    // focus. Both counts are needed to tell these cases apart.
    QTest::newRow("esc on the exit button calculates") << "Button2" << int(Qt::Key_Escape) << 0 << 1 << 0;
    QTest::newRow("enter in the notes box") << "MemoLog" << int(Qt::Key_Return) << 0 << 0 << 0;
    QTest::newRow("esc in the notes box") << "MemoLog" << int(Qt::Key_Escape) << 0 << 0 << 0;
    QTest::newRow("enter in a result memo") << "MemoVal" << int(Qt::Key_Return) << 0 << 0 << 0;
    QTest::newRow("esc in a result memo") << "MemoListPrime" << int(Qt::Key_Escape) << 0 << 0 << 0;
}

void MainWindowTest::keyboardRules()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, calculClicks);
    QFETCH(int, focusedButtonClicks);

    QVERIFY(m_fixture->showActive());
    auto* target = w().findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus();
    // Without this check a control that refused the focus could still get the key, and the row
    // would pass or fail for the wrong reason.
    QCOMPARE(QApplication::focusWidget(), target);
    QSignalSpy calcul(w().BtnCalcul, &QPushButton::clicked);
    auto* button = qobject_cast<QPushButton*>(target);
    // A spy needs a valid signal even if the target is no button. The window's destroyed signal
    // stands in, as it can't fire while the test is using the window, so the count stays 0. The
    // string form of the signals lets one expression choose between two signals of different
    // signatures.
    QSignalSpy focused(button ? static_cast<QObject*>(button) : &w(),
                       button ? SIGNAL(clicked(bool)) : SIGNAL(destroyed()));
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(int(calcul.count()), calculClicks);
    QCOMPARE(int(focused.count()), focusedButtonClicks);
    if (focus == QLatin1String("MemoLog") && key == Qt::Key_Return)
        QCOMPARE(w().MemoLog->boxText(), QStringLiteral("\r\n")); // the memo took the key
}

void MainWindowTest::hintsFallBackToTheEnclosingControl_data()
{
    const QString windowHint = QStringLiteral("برنامج تحليل التشفير - الإصدار 1.04");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("column caption") << "Label6" << windowHint;
    QTest::newRow("edit in the group box") << "Editn" << windowHint;
    QTest::newRow("notes box") << "MemoLog" << windowHint;
    QTest::newRow("list box") << "ListBoxBin" << QStringLiteral("دبل أكليك لعرض العدد الثنائي منفردا");
    QTest::newRow("exit button") << "Button2" << QStringLiteral("الخروج من البرنامج");
    QTest::newRow("clear button") << "btnClear" << QStringLiteral("تفريغ المحتويات لتنفيذ إختبار جديد");
}

void MainWindowTest::hintsFallBackToTheEnclosingControl()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    QVERIFY(m_fixture->showActive());
    auto* widget = w().findChild<QWidget*>(control);
    QVERIFY(widget);
    // The pointer rests on the control's inner area (a scroll area's viewport).
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    QWidget* receiver = area ? area->viewport() : widget;
    const QPoint inside(receiver->width() / 2, receiver->height() / 2);
    // Sending the event directly avoids waiting for the hover delay. It carries the same point
    // twice, in the receiver's coordinates and in screen coordinates.
    QHelpEvent event(QEvent::ToolTip, inside, receiver->mapToGlobal(inside));
    QApplication::sendEvent(receiver, &event);
    QTRY_COMPARE(QToolTip::text(), hint);
    // The tooltip belongs to the application rather than to the fixture, so cleanup wouldn't close
    // it for the next row.
    QToolTip::hideText();
}

namespace {

// Why a caption doesn't fit its control, or an empty text when it fits.
// A button's ink must fit (Amiri's line box is taller than the bottom buttons while its letters fit
// them); a wrapped caption's lines must.
enum class Fit { Ink, Wrapped };

// Ink mode compares the caption's advance width and its tight height on a single line. Wrapped
// mode lets the text break at the area's width and compares the resulting block; a single word
// wider than the area still makes that block too wide. An exact fit counts as fitting.
QString overflow(QWidget* control, const QString& caption, const QRect& area, Fit fit)
{
    const QFontMetrics metrics(control->font());
    const bool wraps = fit == Fit::Wrapped;
    const QRect needed = wraps ? metrics.boundingRect(area, Qt::TextWordWrap | Qt::AlignCenter, caption)
                               : metrics.boundingRect(caption);
    const int inkHeight = wraps ? needed.height() : metrics.tightBoundingRect(caption).height();
    const int width = wraps ? needed.width() : metrics.horizontalAdvance(caption);
    if (width <= area.width() && inkHeight <= area.height())
        return {};
    return QStringLiteral("%1: %2x%3 needed, %4x%5 available")
        .arg(control->objectName())
        .arg(width)
        .arg(inkHeight)
        .arg(area.width())
        .arg(area.height());
}

// A label's caption drawn unclipped, as the label places it, on a canvas with room on both sides:
// no pixel of it may fall left or right of the label, and its line must fit the label's height
// (marks above some Arabic letters reach beyond the line in any face).
QString labelOverflow(const QLabel* label)
{
    // The line height comes from the font alone, so a label that is too low is reported before
    // anything is drawn, whatever its text.
    const QFontMetrics metrics(label->font());
    const QRect area = label->contentsRect();
    if (metrics.height() > area.height())
        return QStringLiteral("%1: line %2 high, %3 available")
            .arg(label->objectName())
            .arg(metrics.height())
            .arg(area.height());
    constexpr int room = 40;
    // The margin of 40 pixels goes on all four sides, so a label area of 100 x 20 gets a canvas of
    // 180 x 100.
    QImage canvas(area.size() + QSize(2 * room, 2 * room), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setFont(label->font());
    painter.setPen(Qt::black);
    const Qt::LayoutDirection direction = label->layoutDirection();
    // visualAlignment turns the label's logical alignment into a real side: in a right-to-left
    // label, plain left becomes right. The forced text direction keeps the label's direction from
    // being guessed from the caption's letters.
    const int flags = int(QStyle::visualAlignment(direction, label->alignment()))
        | (direction == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    const QRect placed(QPoint(room, room), area.size());
    painter.drawText(placed, flags, label->text());
    painter.end();
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // QRect::right() is the last column inside. With an area 100 wide, placed spans 40 to
            // 139, so column 140 is already outside and is reported as 100, and column 39 as -1.
            // Any shade other than pure white counts as ink, including the pale edge of a smoothed
            // letter.
            if ((x < placed.left() || x > placed.right()) && canvas.pixel(x, y) != qRgb(255, 255, 255))
                return QStringLiteral("%1: ink at %2,%3 outside %4 px")
                    .arg(label->objectName())
                    .arg(x - room)
                    .arg(y - room)
                    .arg(area.width());
        }
    }
    return {};
}

} // namespace

void MainWindowTest::captionsFitTheirControls()
{
    QVERIFY(m_fixture->showActive());
    QStringList failures;
    int checked = 0;
    // The search goes through all levels of the window, so labels on the tab pages and in the
    // group box are found as well.
    for (QLabel* label : w().findChildren<QLabel*>()) {
        if (label->objectName().isEmpty())
            continue; // parts of other controls
        failures << labelOverflow(label);
        ++checked;
    }
    for (QAbstractButton* button : w().findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QRadioButton*>(button))
            continue; // parts of other controls (the tab bar's scroll buttons)
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<QRadioButton*>(button);
        // The style gives the room left for the text, without the button's frame or the radio
        // item's round mark, which is less than the whole control.
        const QRect area = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button);
        const bool wraps = radio || button == w().BtnPrimeDistance;
        failures << overflow(button, button->text(), area, wraps ? Fit::Wrapped : Fit::Ink);
        ++checked;
    }
    // Captions that fit have added empty texts to the list. They must be removed before it is
    // tested, or a full success would look like a failure.
    failures.removeAll(QString());
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    // Guards against a pass in which few or no controls were found. Adding or removing a captioned
    // control means changing this number.
    QCOMPARE(checked, 40); // 24 labels, 13 buttons, 3 radio items
}

void MainWindowTest::memoLinesCanBeSelectedAndCopied()
{
    QVERIFY(m_fixture->showActive());
    LineBoxView* memo = w().MemoListPrime;
    memo->setFocus();
    // Home makes row 0 the anchor, and each Shift+Down extends the selection by one row, so rows 0
    // to 2 are copied. They are joined by line feeds, with none after the last.
    QTest::keyClick(memo, Qt::Key_Home);
    QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2\n3\n5"));
    // Read-only: typing changes nothing.
    QTest::keyClicks(memo, QStringLiteral("9"));
    QCOMPARE(memo->count(), qsizetype(10936));
    QCOMPARE(memo->line(0), u"2");
}

// The moc output is included after this line because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
