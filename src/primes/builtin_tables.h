// The window's two built-in lists: the first 10,936 primes (2 to 115763) and the gap after each.
#pragma once

#include "platform/line_store.h"

#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace qimtara::primes {

inline constexpr qsizetype kBuiltInPrimeCount = 10936;

// The first kBuiltInPrimeCount primes in increasing order.
std::vector<quint32> builtInPrimes();

// The lines of the built-in prime list: each prime in plain decimal.
QStringList builtInPrimeLines();

// The lines of the built-in gap list: line j holds the gap from the j-th prime to the next prime
// (the last one reaching past the table, 115763 to 115769), followed by a tab.
QStringList builtInGapLines();

// Both lists as the window's columns hold them, made in one pass without a string per line.
struct BuiltInLists {
    LineStore primes;
    LineStore gaps;
};
BuiltInLists builtInLists();

} // namespace qimtara::primes
