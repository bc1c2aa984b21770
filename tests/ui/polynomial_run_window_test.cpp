// The polynomial run through the window: how it is started, what the columns, the result edits,
// the error label and the notes box hold after a normal run and after each kind of failure.
#include "window_fixture.h"

#include "primes/number_routines.h"
#include "ui/notes_memo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace qimtara::ui;

namespace {

// The rates below are written with a point: the locale is fixed before the application starts.
const bool kPointLocale = qputenv("LC_ALL", "C.UTF-8");

struct Columns {
    QStringList expressions, values, primes, indices, distances;
};

// Reference: the five columns for n(n+1)+41 over first..last, from 64-bit arithmetic and the
// trial division (the distance of the first prime measured from 0).
Columns referenceColumns(qint64 first, qint64 last)
{
    Columns columns;
    qint64 previous = 0;
    const QString none = QStringLiteral("...");
    for (qint64 n = first; n <= last; ++n) {
        const qint64 value = n * (n + 1) + 41;
        const bool prime = qimtara::primes::IsPrimeByTrialDivision(quint32(value));
        columns.expressions << QStringLiteral("%1*(%1+1)+41").arg(n);
        columns.values << QString::number(value);
        columns.primes << (prime ? QString::number(value) : none);
        columns.indices << (prime ? QString::number(n) : none);
        columns.distances << (prime ? QString::number(value - previous) : none);
        if (prime)
            previous = value;
    }
    return columns;
}

// The eleven summary lines for the initial edits over 0..m.
QStringList summaryLines(const QString& m, int longest, int primes, const QString& rate)
{
    return {QStringLiteral(" n = 0 قيمة"),
            QStringLiteral(" k = 1 قيمة"),
            QStringLiteral(" رمز k = +"),
            QStringLiteral(" P = 41 قيمة"),
            QStringLiteral(" رمز p = +"),
            QStringLiteral(" m = %1 قيمة").arg(m),
            QString(35, u'-'),
            QStringLiteral(" أكبر عدد للأعداد الأولية المتتالية = %1").arg(longest),
            QStringLiteral("عدد الأعداد الأولية = %1").arg(primes),
            QStringLiteral("نسبة الأعداد الأولية = %1%").arg(rate),
            QString(35, u'=')};
}

QString boxTextOf(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

class PolynomialRunWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(kPointLocale);
        prepareApplication();
    }
    void init() { m_fixture = std::make_unique<WindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void startedBy_data();
    void startedBy();
    void normalRunFillsEveryBox();
    void failures_data();
    void failures();
    void twoRunsAppendTwoSummaries();

private:
    TFQimtara& w() { return m_fixture->w(); }
    void setRange(const QString& n, const QString& m)
    {
        w().Editn->setText(n);
        w().Editm->setText(m);
    }
    std::unique_ptr<WindowFixture> m_fixture;
};

void PolynomialRunWindowTest::startedBy_data()
{
    QTest::addColumn<QString>("focus"); // empty: a mouse click on BtnCalcul
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("runs");

    QTest::newRow("mouse click") << QString() << 0 << true;
    QTest::newRow("enter in Editm") << "Editm" << int(Qt::Key_Return) << true;
    QTest::newRow("esc in Editn") << "Editn" << int(Qt::Key_Escape) << true;
    QTest::newRow("esc on the exit button") << "Button2" << int(Qt::Key_Escape) << true;
    QTest::newRow("enter in the notes box") << "MemoLog" << int(Qt::Key_Return) << false;
    QTest::newRow("esc in the notes box") << "MemoLog" << int(Qt::Key_Escape) << false;
}

void PolynomialRunWindowTest::startedBy()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, runs);

    QVERIFY(m_fixture->showActive());
    setRange(QStringLiteral("0"), QStringLiteral("3"));
    if (focus.isEmpty()) {
        QTest::mouseClick(w().BtnCalcul, Qt::LeftButton);
    } else {
        auto* target = w().findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
    }
    QVERIFY(m_fixture->errors.empty());
    if (runs) {
        QCOMPARE(linesOf(w().MemoVal), referenceColumns(0, 3).values);
        QCOMPARE(w().MemoLog->lineCount(), 11);
        QCoreApplication::processEvents(); // an end request would be handled here
        QVERIFY(w().isVisible()); // Esc on the exit button does not end the program
    } else {
        QCOMPARE(linesOf(w().ListBoxBin), QStringList{QStringLiteral("2")});
        QCOMPARE(w().MemoVal->count(), qsizetype(0));
        QVERIFY(!w().MemoLog->boxText().contains(u'='));
    }
}

void PolynomialRunWindowTest::normalRunFillsEveryBox()
{
    QVERIFY(m_fixture->showActive());
    QVERIFY(!w().L_erreur->isHidden()); // shown from start-up on
    w().BtnCalcul->click(); // the initial edits: n 0 to 100, k 1, p 41, both signs "+"

    const Columns expected = referenceColumns(0, 100);
    QCOMPARE(linesOf(w().ListBoxBin), expected.expressions);
    QCOMPARE(linesOf(w().MemoVal), expected.values);
    QCOMPARE(linesOf(w().MemoPrime), expected.primes);
    QCOMPARE(linesOf(w().MemoIndicePrime), expected.indices);
    QCOMPARE(linesOf(w().MemoDistance), expected.distances);
    QCOMPARE(w().editExpression->text(), QStringLiteral("100*(100+1)+41"));
    QCOMPARE(w().editValExp->text(), QStringLiteral("10141"));
    QVERIFY(w().L_erreur->isHidden());
    // 87 primes among the 101 values: 87 / 101 x 100 = 86.13861386138614, written to 15 digits.
    QCOMPARE(w().MemoLog->boxText(),
             boxTextOf(summaryLines(QStringLiteral("100"), 40, 87, QStringLiteral("86.1386138613861"))));
    // The whole columns are shown, from their first line, as soon as the click returns.
    for (LineBoxView* column :
         {w().ListBoxBin, w().MemoVal, w().MemoPrime, w().MemoIndicePrime, w().MemoDistance}) {
        QCOMPARE(column->shownCount(), qsizetype(101));
        QCOMPARE(column->topRow(), qsizetype(0));
        QVERIFY(column->verticalScrollBar()->maximum() > 0);
    }
    QVERIFY(m_fixture->errors.empty());
    QCOMPARE(w().state().run.n, qint64(100));
}

void PolynomialRunWindowTest::failures_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("m");
    QTest::addColumn<QString>("sk");
    QTest::addColumn<int>("goodLines"); // lines of the reference shown in all five columns
    QTest::addColumn<bool>("oneMoreValue"); // ListBoxBin and MemoVal hold the failing n too
    QTest::addColumn<QString>("errorBox"); // empty: no error box
    QTest::addColumn<bool>("errorLabel");
    QTest::addColumn<QString>("expression"); // editExpression at the end
    QTest::addColumn<QString>("valueText"); // editValExp at the end

    const QString none;
    QTest::newRow("integer edit refused")
        << "7"
        << "1x"
        << "100"
        << "+" << 0 << false << "'1x' n'est pas une valeur entière correcte." << false << none << none;
    // 46340*46341+41 = 2147441981 fits 32 bits, 46341*46342+41 = 2147534663 does not.
    QTest::newRow("value beyond 2147483647")
        << "46330"
        << "1"
        << "50000"
        << "+" << 11 << true << "'2147534663' n'est pas une valeur entière correcte." << false
        << "46341*(46341+1)+41"
        << "2147534663";
    QTest::newRow("evaluator code at the first n")
        << "0"
        << "1"
        << "100"
        << "x" << 0 << false << none << true << "0*(0x1)+41" << none;
    QTest::newRow("error raised inside the evaluation")
        << "1"
        << "0"
        << "100"
        << "/" << 0 << false << "Division par zéro en virgule flottante." << false << "1*(1/0)+41" << none;
}

void PolynomialRunWindowTest::failures()
{
    QFETCH(QString, n);
    QFETCH(QString, k);
    QFETCH(QString, m);
    QFETCH(QString, sk);
    QFETCH(int, goodLines);
    QFETCH(bool, oneMoreValue);
    QFETCH(QString, errorBox);
    QFETCH(bool, errorLabel);
    QFETCH(QString, expression);
    QFETCH(QString, valueText);

    QVERIFY(m_fixture->showActive());
    // A good run first: the failing run must empty what it leaves out, and add no summary.
    setRange(QStringLiteral("0"), QStringLiteral("5"));
    w().BtnCalcul->click();
    QVERIFY(w().L_erreur->isHidden());
    const QString notes = w().MemoLog->boxText();

    setRange(n, m);
    w().Editk->setText(k);
    w().editSk->setText(sk);
    w().BtnCalcul->click();

    QStringList errors;
    for (const ShownBox& box : m_fixture->errors)
        errors << box.text;
    QCOMPARE(errors, errorBox.isEmpty() ? QStringList() : QStringList{errorBox});
    QCOMPARE(!w().L_erreur->isHidden(), errorLabel);
    QCOMPARE(w().MemoLog->boxText(), notes);
    QCOMPARE(w().editExpression->text(), expression);
    QCOMPARE(w().editValExp->text(), valueText);

    const qint64 first = n.toLongLong();
    const Columns all = referenceColumns(first, first + goodLines - (oneMoreValue ? 0 : 1));
    const qsizetype good = goodLines;
    QCOMPARE(linesOf(w().ListBoxBin), all.expressions.mid(0, good + (oneMoreValue ? 1 : 0)));
    QCOMPARE(linesOf(w().MemoVal), all.values.mid(0, good + (oneMoreValue ? 1 : 0)));
    QCOMPARE(linesOf(w().MemoPrime), all.primes.mid(0, good));
    QCOMPARE(linesOf(w().MemoIndicePrime), all.indices.mid(0, good));
    QCOMPARE(linesOf(w().MemoDistance), all.distances.mid(0, good));
    QCOMPARE(w().state().run.Sk, sk); // read before the integer edits
}

void PolynomialRunWindowTest::twoRunsAppendTwoSummaries()
{
    QVERIFY(m_fixture->showActive());
    // A note typed without a final line break: the first summary line goes after a line break.
    w().MemoLog->setFocus();
    QTest::keyClicks(w().MemoLog, QStringLiteral("note"));
    w().BtnCalcul->click();
    w().Editm->setText(QStringLiteral("39"));
    w().BtnCalcul->click();

    // 0..39: all 40 values prime (Euler's polynomial), 40 / 40 x 100.
    const QStringList first = summaryLines(QStringLiteral("100"), 40, 87, QStringLiteral("86.1386138613861"));
    const QStringList second = summaryLines(QStringLiteral("39"), 40, 40, QStringLiteral("100"));
    QCOMPARE(w().MemoLog->boxText(),
             QStringLiteral("note\r\n") + (first + second).join(QStringLiteral("\r\n")));
    QCOMPARE(w().MemoVal->count(), qsizetype(40));
}

QTEST_MAIN(PolynomialRunWindowTest)
#include "polynomial_run_window_test.moc"
