// Memory running out while the prime search lists primes or a run fills its columns: the operation
// ends with the error box, keeps every line it made, and the window goes on working. The failure
// is injected by this program's own array allocator, which refuses the 64 KiB blocks the long
// lists grow by once the blocks it was told to allow are spent.
#include "window_fixture.h"

#include "ui/notes_memo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int> g_blocksAllowed{-1}; // -1: no limit
std::atomic<int> g_refused{0};

void allowBlocks(int count) { g_blocksAllowed = count; }

void* allocate(std::size_t size)
{
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

} // namespace

// Only the array form: the long lists allocate their 64 KiB blocks with it, Qt hardly ever does.
void* operator new[](std::size_t size)
{
    if (size == 64 * 1024 && g_blocksAllowed >= 0) {
        if (g_blocksAllowed == 0) {
            ++g_refused;
            throw std::bad_alloc();
        }
        --g_blocksAllowed;
    }
    return allocate(size);
}
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

using namespace qimtara::ui;

class OutOfMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }
    void init() { m_fixture = std::make_unique<WindowFixture>(); }
    void cleanup()
    {
        allowBlocks(-1);
        m_fixture.reset();
    }

    void searchEndsWithTheErrorBoxAndKeepsItsPrimes();
    void runEndsWithTheErrorBoxAndKeepsItsLines();

private:
    TFQimtara& w() { return m_fixture->w(); }
    std::unique_ptr<WindowFixture> m_fixture;
};

void OutOfMemoryTest::searchEndsWithTheErrorBoxAndKeepsItsPrimes()
{
    QVERIFY(m_fixture->showActive());
    // Refused from a moment inside the search on: the table's next block (every 65,536 primes)
    // can't be had. A stop click a minute later keeps a broken search from hanging the test.
    QTimer::singleShot(20, &w(), [] { allowBlocks(0); });
    QTimer::singleShot(60'000, &w(), [this] {
        allowBlocks(-1);
        if (w().searchRunning())
            w().BtnSearchPrime->click();
    });
    w().BtnSearchPrime->click(); // returns when the search has ended
    QVERIFY(g_refused > 0);
    allowBlocks(-1);

    QCOMPARE(m_fixture->errors.size(), std::size_t(1));
    QCOMPARE(m_fixture->errors.front().text, QStringLiteral("Mémoire insuffisante."));
    QVERIFY(!w().searchRunning());
    QVERIFY(w().state().stop);
    QCOMPARE(w().BtnSearchPrime->text(), searchIdleCaption());
    // Every prime found is listed once, none after the refusal: the list and t agree.
    const QStringList listed = linesOf(w().ListBoxBin);
    QVERIFY(listed.size() >= 65'536);
    QCOMPARE(qint64(listed.size()), w().state().search.count());
    QCOMPARE(listed, firstPrimes(listed.size()));

    // The window goes on: a new start lists the primes that follow, the first one included.
    QTimer::singleShot(20, &w(), [this] { w().BtnSearchPrime->click(); });
    w().BtnSearchPrime->click();
    const QStringList after = linesOf(w().ListBoxBin);
    QVERIFY(after.size() > listed.size());
    QCOMPARE(after, firstPrimes(after.size()));
    QCOMPARE(m_fixture->errors.size(), std::size_t(1));
}

void OutOfMemoryTest::runEndsWithTheErrorBoxAndKeepsItsLines()
{
    // n*(n*0)+41 over 300,001 n: 41 on every line. The values take a block per 16,384 lines;
    // with two blocks allowed the run stops at line 32,768 with every earlier line whole.
    w().Editn->setText(QStringLiteral("-150000"));
    w().Editm->setText(QStringLiteral("150000"));
    w().Editk->setText(QStringLiteral("0"));
    w().editSk->setText(QStringLiteral("*"));
    allowBlocks(2);
    w().BtnCalcul->click();
    allowBlocks(-1);
    QCOMPARE(m_fixture->errors.size(), std::size_t(1));
    QCOMPARE(m_fixture->errors.front().text, QStringLiteral("Mémoire insuffisante."));
    for (LineBoxView* column :
         {w().ListBoxBin, w().MemoVal, w().MemoPrime, w().MemoIndicePrime, w().MemoDistance})
        QCOMPARE(column->count(), qsizetype(32'768));
    QCOMPARE(w().ListBoxBin->line(32'767), QStringLiteral("-117233*(-117233*0)+41"));
    QCOMPARE(w().MemoIndicePrime->line(32'767), QStringLiteral("-117233"));
    QCOMPARE(w().MemoDistance->line(32'767), QStringLiteral("0"));
    QVERIFY(w().MemoLog->toPlainText().isEmpty()); // no summary after a failure

    // Memory back: the same run completes.
    w().BtnCalcul->click();
    QCOMPARE(m_fixture->errors.size(), std::size_t(1));
    QCOMPARE(w().MemoVal->count(), qsizetype(300'001));
}

QTEST_MAIN(OutOfMemoryTest)
#include "out_of_memory_test.moc"
