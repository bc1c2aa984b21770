// What the window shows and exports from columns held as numbers, against texts built step by
// step: a run nested inside a search, a clear during a search, and a run that stops part-way.
// The list box, the five columns and the three exported files are compared line for line.
#include "window_fixture.h"

#include "../primes/run_text_oracle.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace qimtara::ui;
using qimtara::primes::RunColumn;

Q_DECLARE_METATYPE(qimtara::primes::RunInputs)

namespace {

// The fraction below is written with a point: the locale is fixed before the application starts.
const bool kPointLocale = qputenv("LC_ALL", "C.UTF-8");

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray boxBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

} // namespace

class ColumnTextsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(kPointLocale);
        prepareApplication();
    }
    void init() { m_fixture = std::make_unique<WindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void runInsideASearchThenClear();
    void runThatStopsPartWay_data();
    void runThatStopsPartWay();

private:
    TFQimtara& w() { return m_fixture->w(); }
    void setInputs(const qimtara::primes::RunInputs& inputs);
    // Every column against the reference, and the exported files against the same texts.
    void compareColumnsAndExports(const qimtara::test::RunTexts& expected);
    std::unique_ptr<WindowFixture> m_fixture;
};

void ColumnTextsTest::setInputs(const qimtara::primes::RunInputs& inputs)
{
    w().Editn->setText(inputs.n);
    w().Editk->setText(inputs.k);
    w().Editp->setText(inputs.p);
    w().Editm->setText(inputs.m);
    w().editSk->setText(inputs.sk);
    w().editSp->setText(inputs.sp);
}

void ColumnTextsTest::compareColumnsAndExports(const qimtara::test::RunTexts& expected)
{
    QCOMPARE(linesOf(w().MemoVal), expected.memoVal);
    QCOMPARE(linesOf(w().MemoPrime), expected.memoPrime);
    QCOMPARE(linesOf(w().MemoIndicePrime), expected.memoIndicePrime);
    QCOMPARE(linesOf(w().MemoDistance), expected.memoDistance);
    w().BtnExport->click();
    const QString dated
        = m_fixture->folder.outFolder() + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(fileBytes(dated + QStringLiteral("_MemoVal_0.txt")), boxBytes(expected.memoVal));
    QCOMPARE(fileBytes(dated + QStringLiteral("_MemoPrime_0.txt")), boxBytes(expected.memoPrime));
    QCOMPARE(fileBytes(dated + QStringLiteral("_MemoIndicePrime_0.txt")), boxBytes(expected.memoIndicePrime));
}

void ColumnTextsTest::runInsideASearchThenClear()
{
    // The largest run that fits 32 bits, clicked while the search runs: its 92,680 expressions
    // replace the list box, and the search's next primes follow them.
    const qimtara::primes::RunInputs inputs{"-46340", "1", "41", "46339", "+", "+"};
    setInputs(inputs);
    QString lastBeforeRun;
    QTimer::singleShot(10, &w(), [&] {
        lastBeforeRun = w().ListBoxBin->line(w().ListBoxBin->count() - 1);
        w().BtnCalcul->click();
        QTimer::singleShot(10, &w(), [this] { w().BtnSearchPrime->click(); });
    });
    w().BtnSearchPrime->click(); // returns when the search has ended
    QVERIFY(m_fixture->errors.empty());

    const qimtara::test::RunTexts expected = qimtara::test::runTexts(inputs, {u'.'});
    QCOMPARE(expected.listBoxBin.size(), 92'680);
    const QStringList listed = linesOf(w().ListBoxBin);
    QCOMPARE(listed.mid(0, expected.listBoxBin.size()), expected.listBoxBin);
    const QStringList primes = listed.mid(expected.listBoxBin.size());
    QVERIFY(!primes.isEmpty());
    QCOMPARE(primes, primesAfter(lastBeforeRun.toLongLong(), primes.size()));
    compareColumnsAndExports(expected);

    // A clear inside the next search: the list starts again empty and goes on after the last
    // prime found; the columns are empty and so are the files exported from them.
    QString lastBeforeClear;
    QTimer::singleShot(10, &w(), [&] {
        lastBeforeClear = w().ListBoxBin->line(w().ListBoxBin->count() - 1);
        w().btnClear->click();
        QTimer::singleShot(10, &w(), [this] { w().BtnSearchPrime->click(); });
    });
    w().BtnSearchPrime->click();
    const QStringList afterClear = linesOf(w().ListBoxBin);
    QVERIFY(!afterClear.isEmpty());
    QCOMPARE(afterClear, primesAfter(lastBeforeClear.toLongLong(), afterClear.size()));
    compareColumnsAndExports({});
}

void ColumnTextsTest::runThatStopsPartWay_data()
{
    QTest::addColumn<qimtara::primes::RunInputs>("inputs");
    QTest::addColumn<QString>("errorBox");
    QTest::newRow("value beyond 32 bits") << qimtara::primes::RunInputs{"46330", "1", "41", "50000", "+", "+"}
                                          << "'2147534663' n'est pas une valeur entière correcte.";
    QTest::newRow("fraction") << qimtara::primes::RunInputs{"1", "2", "41", "5", "/", "+"}
                              << "'41.5' n'est pas une valeur entière correcte.";
    QTest::newRow("overflow") << qimtara::primes::RunInputs{"0", "2000", "41", "5", "^", "+"}
                              << "Débordement en virgule flottante.";
}

void ColumnTextsTest::runThatStopsPartWay()
{
    QFETCH(qimtara::primes::RunInputs, inputs);
    QFETCH(QString, errorBox);
    setInputs(inputs);
    w().BtnCalcul->click();
    QCOMPARE(m_fixture->errors.size(), std::size_t(1));
    QCOMPARE(m_fixture->errors.front().text, errorBox);
    const qimtara::test::RunTexts expected = qimtara::test::runTexts(inputs, {u'.'});
    QCOMPARE(linesOf(w().ListBoxBin), expected.listBoxBin);
    compareColumnsAndExports(expected);
}

QTEST_MAIN(ColumnTextsTest)
#include "column_texts_test.moc"
