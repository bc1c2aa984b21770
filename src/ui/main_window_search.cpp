// The incremental prime search, run inside the click of its button. It lets pending events through
// every few milliseconds instead of after every division: a dispatch with nothing pending costs
// about a thousand divisions, and a click handled within milliseconds can't be told apart.
#include "ui/line_box_view.h"
#include "ui/main_window.h"

#include "expression/number_format.h"

#include <QCoreApplication>
#include <QPushButton>

namespace qimtara::ui {
namespace {

constexpr auto kDispatchInterval = std::chrono::milliseconds(4);
// Candidates between two readings of the clock outside a scan (a reading costs ~30 ns).
constexpr int kCandidatesPerCheck = 16;

} // namespace

void TFQimtara::BtnSearchPrimeClick(QObject*)
{
    m_state.stop = !m_state.stop;
    if (m_state.stop) {
        BtnSearchPrime->setText(searchIdleCaption());
        return;
    }
    BtnSearchPrime->setText(searchStopCaption());
    if (searchRunning())
        return; // a start while a stop is pending withdraws the stop: the running search goes on
    ++m_searchDepth;
    m_lastDispatch = std::chrono::steady_clock::now();
    SearchPrime();
    --m_searchDepth;
    ListBoxBin->flushPending();
    if (m_endRequested) {
        m_endRequested = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void TFQimtara::SearchPrime()
{
    primes::PrimeSearch& search = m_state.search;
    const auto stopRequested = [this] { return dispatchIfDue(); };
    int candidates = 0;
    for (;;) {
        const primes::ScanResult result = search.scan(stopRequested);
        if (result == primes::ScanResult::Prime)
            appendPrime(search.candidate());
        if (++candidates == kCandidatesPerCheck) {
            candidates = 0;
            dispatchIfDue();
        }
        search.advance(result);
        if (m_state.stop)
            return;
    }
}

bool TFQimtara::dispatchIfDue()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastDispatch >= kDispatchInterval) {
        ListBoxBin->flushPending();
        QCoreApplication::processEvents();
        m_lastDispatch = std::chrono::steady_clock::now();
    }
    return m_state.stop;
}

void TFQimtara::appendPrime(qint64 prime)
{
    // The decimal text without a QString per prime.
    char16_t digits[expression::kFloatTextCapacity];
    ListBoxBin->appendLine(QStringView(digits, expression::writeInteger(prime, digits)));
}

} // namespace qimtara::ui
