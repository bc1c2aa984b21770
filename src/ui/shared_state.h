// The shared state through which the main window's handlers pass values to one another. The
// program's start-up holds one instance for its whole run (app/program.h); tests build their own.
#pragma once

#include "primes/polynomial_run.h"
#include "primes/prime_search.h"

#include <QtGlobal>

namespace qimtara::ui {

// Zero, false or empty until the main window's creation and activation handlers set it up.
struct SharedState {
    // The prime search: t, l and i live in the search object (primes(), count(), candidate()).
    primes::PrimeSearch search;
    bool stop = false; // true while no search runs or a stop has been requested
    // The export's file-name suffix: the radio item last chosen, 0 again at every activation.
    qint32 SysHarf = 0;
    // The polynomial run's n, k, p, m, Sk and Sp, which the run reads and writes in place.
    primes::RunState run{0, 0, 0, 0, {}, {}};
};

} // namespace qimtara::ui
