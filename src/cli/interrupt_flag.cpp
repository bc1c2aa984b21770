// The flag is a lock-free atomic: the one thing a signal handler may safely touch.
#include "cli/interrupt_flag.h"

#include <atomic>

namespace qimtara::cli {
namespace {

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void raiseInterruptFlag(int) { g_interrupted.store(true, std::memory_order_relaxed); }

} // namespace

InterruptFlag::InterruptFlag()
{
    g_interrupted = false;
    struct sigaction action { };
    action.sa_handler = raiseInterruptFlag;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &m_previous);
}

InterruptFlag::~InterruptFlag() { sigaction(SIGINT, &m_previous, nullptr); }

bool InterruptFlag::raised() const { return g_interrupted.load(std::memory_order_relaxed); }

} // namespace qimtara::cli
