// The polynomial run (CalculExpression): for every n of a range, the text of n(n ± k) ± p, its value
// through the evaluator, its primality, five result columns and a summary for the notes box.
// The window keeps the columns as numbers (RunColumns) and shows them once the run returns;
// qimtara-cli streams each line as it is made.
#pragma once

#include "expression/number_format.h"
#include "primes/run_columns.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <memory>

namespace qimtara::primes {

// The six edit texts as typed.
struct RunInputs {
    QString n = QStringLiteral("0");
    QString k = QStringLiteral("1");
    QString p = QStringLiteral("41");
    QString m = QStringLiteral("100");
    QString sk = QStringLiteral("+");
    QString sp = QStringLiteral("+");
};

// The shared state the run writes: n is the current n during the run and the last one after it.
struct RunState {
    qint64 n = 2, k = 1, p = 41, m = 100;
    QString Sk, Sp;
};

// The figures of the summary lines, for readers that want them as numbers.
struct RunTotals {
    qint32 longestRun = 0; // BigNbrePrime
    qint32 primeCount = 0; // NbrePrime
    double primeRate = 0; // TauxPrime, in percent
};

struct [[nodiscard]] RunOutput {
    std::shared_ptr<const RunColumns> columns; // the five columns; none when the lines went to a sink
    QString editExpression, editValExp; // the two result edits at the end
    bool errorLabelVisible = false; // L_erreur shown: the evaluator returned a code
    int evaluatorCode = 0;
    QStringList summary; // the eleven lines for MemoLog; empty when not reached
    RunTotals totals; // the figures of the summary, when it was reached
    std::exception_ptr failure; // the raised error, if any; the outputs hold what remains
};

// The caption of L_erreur, shown when the evaluator returns a code.
QString errorLabelCaption();

// The run, its lines kept in output.columns.
RunOutput CalculExpression(const RunInputs& inputs, RunState& state,
                           const expression::FormatSettings& settings);
// The run, its lines handed to sink one by one and not kept.
RunOutput CalculExpression(const RunInputs& inputs, RunState& state,
                           const expression::FormatSettings& settings, RunSink& sink);

} // namespace qimtara::primes
