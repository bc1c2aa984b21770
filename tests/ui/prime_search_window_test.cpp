// The prime search in the window: clicks driven from timers while the search runs, as a user's
// clicks are dispatched from inside it.
#include "window_fixture.h"

#include "ui/notes_memo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace qimtara::ui;

class PrimeSearchWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }
    void init() { m_fixture = std::make_unique<WindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void startStopStartListsConsecutivePrimes();
    void captionFollowsTheClicks();
    void clearDuringASearchContinuesAfterTheLastPrime();
    void polynomialRunDuringASearchKeepsTheSearchGoing();
    void failureInANestedHandlerIsShownAndTheSearchGoesOn();
    void startWhileAStopIsPendingWithdrawsTheStop();
    void endRequestDuringASearch_data();
    void endRequestDuringASearch();

private:
    TFQimtara& w() { return m_fixture->w(); }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Clicks the search button, runs `during` after `afterMs` inside the search, and returns
    // once the search has ended (`during` must stop it).
    void runSearch(int afterMs, const std::function<void()>& during);
    void stopAfter(int ms)
    {
        runSearch(ms, [this] { click(w().BtnSearchPrime); });
    }

    std::unique_ptr<WindowFixture> m_fixture;
};

void PrimeSearchWindowTest::runSearch(int afterMs, const std::function<void()>& during)
{
    QTimer::singleShot(afterMs, &w(), during);
    click(w().BtnSearchPrime); // returns when the search has ended
    QVERIFY(!w().searchRunning());
}

void PrimeSearchWindowTest::startStopStartListsConsecutivePrimes()
{
    QVERIFY(m_fixture->showActive());
    // Stops at different moments fall inside scans and between candidates alike.
    for (int ms : {1, 5, 13, 2, 30, 0, 8})
        stopAfter(ms);
    const QStringList listed = linesOf(w().ListBoxBin);
    QVERIFY(listed.size() > 1000);
    QCOMPARE(listed, firstPrimes(listed.size()));
    QCOMPARE(w().state().search.count(), qint64(listed.size()));
}

void PrimeSearchWindowTest::captionFollowsTheClicks()
{
    QString during;
    QString afterStop;
    bool stillRunningAfterStop = false;
    runSearch(5, [&] {
        during = w().BtnSearchPrime->text();
        click(w().BtnSearchPrime);
        afterStop = w().BtnSearchPrime->text();
        stillRunningAfterStop = w().searchRunning();
    });
    QCOMPARE(during, searchStopCaption());
    QCOMPARE(afterStop, searchIdleCaption());
    QVERIFY(stillRunningAfterStop); // the caption changes before the search has returned
    QCOMPARE(w().BtnSearchPrime->text(), searchIdleCaption());
    QVERIFY(w().state().stop);
}

void PrimeSearchWindowTest::clearDuringASearchContinuesAfterTheLastPrime()
{
    stopAfter(5);
    QString lastBeforeClear;
    runSearch(10, [&] {
        lastBeforeClear = w().ListBoxBin->line(w().ListBoxBin->count() - 1);
        click(w().btnClear);
        QTimer::singleShot(10, &w(), [this] { click(w().BtnSearchPrime); });
    });
    stopAfter(3);
    const QStringList listed = linesOf(w().ListBoxBin);
    QVERIFY(!listed.isEmpty());
    QCOMPARE(listed, primesAfter(lastBeforeClear.toLongLong(), listed.size()));
    QCOMPARE(w().MemoListPrime->count(), qsizetype(0));
}

void PrimeSearchWindowTest::polynomialRunDuringASearchKeepsTheSearchGoing()
{
    QString lastBeforeRun;
    runSearch(10, [&] {
        lastBeforeRun = w().ListBoxBin->line(w().ListBoxBin->count() - 1);
        click(w().BtnCalcul);
        QTimer::singleShot(10, &w(), [this] { click(w().BtnSearchPrime); });
    });
    const QStringList listed = linesOf(w().ListBoxBin);
    // The run's 101 expressions (n from 0 to 100), then the primes after the last one listed.
    QCOMPARE(listed.first(), QStringLiteral("0*(0+1)+41"));
    QCOMPARE(listed.at(100), QStringLiteral("100*(100+1)+41"));
    QCOMPARE(w().MemoVal->count(), qsizetype(101));
    const QStringList primes = listed.mid(101);
    QVERIFY(!primes.isEmpty());
    QCOMPARE(primes, primesAfter(lastBeforeRun.toLongLong(), primes.size()));
}

void PrimeSearchWindowTest::failureInANestedHandlerIsShownAndTheSearchGoesOn()
{
    w().eNbreDec->setText(QStringLiteral("5 "));
    w().eNbreBin->setText(QStringLiteral("kept"));
    qsizetype listedAfterFailure = 0;
    bool runningAfterFailure = false;
    runSearch(5, [&] {
        click(w().BtnDecToBin);
        runningAfterFailure = w().searchRunning() && !w().state().stop;
        listedAfterFailure = w().ListBoxBin->count();
        QTimer::singleShot(20, &w(), [this] { click(w().BtnSearchPrime); });
    });
    QVERIFY(runningAfterFailure);
    QVERIFY(w().ListBoxBin->count() > listedAfterFailure);
    QCOMPARE(m_fixture->errors.size(), std::size_t(1));
    QCOMPARE(m_fixture->errors.front().text, QStringLiteral("'5 ' n'est pas une valeur entière correcte."));
    QCOMPARE(w().eNbreBin->text(), QStringLiteral("kept"));
}

void PrimeSearchWindowTest::startWhileAStopIsPendingWithdrawsTheStop()
{
    bool dispatchedInsideTheSecondClick = true;
    runSearch(5, [&] {
        click(w().BtnSearchPrime); // stop requested...
        // A search started by the next click would dispatch pending events while it runs: this one
        // runs only if the click returns to the search already running without starting another.
        bool dispatched = false;
        QMetaObject::invokeMethod(
            &w(), [&dispatched] { dispatched = true; }, Qt::QueuedConnection);
        click(w().BtnSearchPrime); // ...and withdrawn in the same dispatch: no second search
        dispatchedInsideTheSecondClick = dispatched;
        QVERIFY(!w().state().stop);
        QCOMPARE(w().BtnSearchPrime->text(), searchStopCaption());
        QTimer::singleShot(20, &w(), [this] { click(w().BtnSearchPrime); });
    });
    QVERIFY(!dispatchedInsideTheSecondClick);
    const QStringList listed = linesOf(w().ListBoxBin);
    QCOMPARE(listed, firstPrimes(listed.size()));
}

void PrimeSearchWindowTest::endRequestDuringASearch_data()
{
    QTest::addColumn<bool>("exitButton");
    QTest::newRow("exit button") << true;
    QTest::newRow("close box") << false;
}

void PrimeSearchWindowTest::endRequestDuringASearch()
{
    QFETCH(bool, exitButton);
    QVERIFY(m_fixture->showActive());
    bool visibleAfterRequest = false;
    qsizetype listedAfterRequest = 0;
    runSearch(5, [&] {
        if (exitButton)
            click(w().Button2);
        else
            w().close();
        QTimer::singleShot(20, &w(), [&] {
            visibleAfterRequest = w().isVisible();
            listedAfterRequest = w().ListBoxBin->count();
            click(w().btnClear); // the window stays usable
            QTimer::singleShot(10, &w(), [this] { click(w().BtnSearchPrime); });
        });
    });
    QVERIFY(visibleAfterRequest);
    QVERIFY(listedAfterRequest > 1);
    QVERIFY(w().ListBoxBin->count() > 0); // primes found after the clear
    QTRY_VERIFY(!w().isVisible()); // ends once the stop click has returned
}

QTEST_MAIN(PrimeSearchWindowTest)
#include "prime_search_window_test.moc"
