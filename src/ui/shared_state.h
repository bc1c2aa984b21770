// The shared state through which the main window's handlers pass values to one another. The
// program holds one instance for its whole run (app/); tests build their own.
#pragma once

#include "primes/prime_search.h"

#include <QString>
#include <QtGlobal>

namespace qimtara::ui {

struct SharedState {
    // The prime search: t, l and i live in the search object (primes(), count(), candidate()).
    primes::PrimeSearch search;
    bool stop = false; // true while no search runs or a stop has been requested
    // The export's file-name suffix: the radio item last chosen, 0 again at every activation.
    qint32 SysHarf = 0;
    // The polynomial run's inputs.
    qint64 n = 0;
    qint64 k = 0;
    qint64 p = 0;
    qint64 m = 0;
    QString Sk;
    QString Sp;
};

} // namespace qimtara::ui
