// The incremental prime search's loop, which BtnSearchPrimeClick runs inside its click. It lets
// pending events through every few milliseconds instead of after every division: a dispatch with
// nothing pending costs about a thousand divisions, and a click handled within milliseconds can't be
// told apart.
// The list box refers to the primes in the search's table rather than holding their texts.
#include "ui/line_box_view.h"
#include "ui/main_window.h"

#include "platform/errors.h"

#include <QCoreApplication>
#include <exception>
#include <new>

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
            listPrime();
        else
            search.advance(result);
        if (++candidates == kCandidatesPerCheck) {
            candidates = 0;
            dispatchIfDue();
        }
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

void TFQimtara::listPrime()
{
    primes::PrimeSearch& search = m_state.search;
    try {
        // Room in t and in the list first: either both take the prime or neither does, and the
        // candidate is found again at the next start.
        search.reserveNext();
        ListBoxBin->reserveOneMore();
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryError();
    }
    search.advance(primes::ScanResult::Prime);
    ListBoxBin->appendLineOf(search.table(), search.count() - 1);
}

} // namespace qimtara::ui
