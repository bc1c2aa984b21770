// The incremental prime search's loop, which BtnSearchPrimeClick runs inside its click. It lets
// pending events through every few milliseconds instead of after every division: a dispatch with
// nothing pending costs about a thousand divisions, and a click handled within milliseconds can't be
// told apart.
#include "ui/line_box_view.h"
#include "ui/main_window.h"

#include "expression/number_format.h"

#include <QCoreApplication>

namespace qimtara::ui {
namespace {

constexpr auto kDispatchInterval = std::chrono::milliseconds(4);
// Candidates between two readings of the clock outside a scan (a reading costs ~30 ns).
constexpr int kCandidatesPerCheck = 16;

} // namespace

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
