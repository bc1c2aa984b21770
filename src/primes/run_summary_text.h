// The texts the front ends show for a polynomial run: the summary lines of the notes box from the
// run's figures, and the caption shown when the evaluator returned a code. The window and
// qimtara-cli write the same lines through these.
#pragma once

#include "expression/number_format.h"
#include "primes/polynomial_run.h"

#include <QString>
#include <QStringList>

namespace qimtara::primes {

// The eleven lines for the notes box: the inputs as typed, then the figures.
QStringList runSummaryLines(const RunInputs& inputs, const RunTotals& totals,
                            const expression::FormatSettings& settings);

// The caption of the window's error label (L_erreur).
QString errorLabelCaption();

} // namespace qimtara::primes
