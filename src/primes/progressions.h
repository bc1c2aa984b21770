// The search for runs of equal differences (arithmetic progressions) in the prime table box.
#pragma once

#include "platform/line_store.h"

#include <QStringList>
#include <exception>

namespace qimtara::primes {

// The notes box's new content, and the failure that stopped the search if one did (the lines
// written before it stay: the title and the hyphens).
struct [[nodiscard]] ProgressionOutcome {
    LineStore lines;
    std::exception_ptr failure; // ConvertError for a table line that is not an integer
};

// Reads the table box's lines (each trimmed of characters up to U+0020 and read as an integer),
// then writes the title, 49 hyphens and, for every run from entry 1 on, "الأساس = d" followed by
// the run's terms joined by ", ". Entry 0 takes part in nothing; with fewer than two entries
// from entry 1 on, only the title and the hyphens are written.
ProgressionOutcome searchProgressions(const LineSource& tableLines);

// The first two lines of the output.
QString progressionTitle();
QString progressionRule(); // 49 hyphens

} // namespace qimtara::primes
