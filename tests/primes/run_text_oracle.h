// The five columns of a polynomial run as texts, built step by step the way the run is described
// (text of the expression, Eval, FloatToStr, the integer conversion of the value text, IsPrime,
// the distance from the previous prime), each line kept as a string. It is the reference the
// columns held as numbers are compared with: it shares no code with them but the evaluator, the
// number format and the primality test.
#pragma once

#include "expression/evaluator.h"
#include "expression/number_format.h"
#include "platform/int_text.h"
#include "primes/number_routines.h"
#include "primes/polynomial_run.h"

#include <QStringList>
#include <optional>

namespace qimtara::test {

struct RunTexts {
    QStringList listBoxBin, memoVal, memoPrime, memoIndicePrime, memoDistance;

    const QStringList& column(primes::RunColumn which) const
    {
        const QStringList* columns[] = {&listBoxBin, &memoVal, &memoPrime, &memoIndicePrime, &memoDistance};
        return *columns[int(which)];
    }
};

// The columns after a run with these inputs; the inputs are assumed to convert (the edits' own
// failures are tested elsewhere).
inline RunTexts runTexts(const primes::RunInputs& inputs, const expression::FormatSettings& settings)
{
    RunTexts texts;
    expression::Evaluator evaluator(settings);
    const qint64 first = StrToInt(inputs.n);
    const qint64 last = StrToInt(inputs.m);
    const QString k = IntToStr(StrToInt(inputs.k));
    const QString p = IntToStr(StrToInt(inputs.p));
    qint64 oldPrime = 0;
    for (qint64 n = first; n <= last; ++n) {
        const QString expression
            = IntToStr(n) + QStringLiteral("*(") + IntToStr(n) + inputs.sk + k + u')' + inputs.sp + p;
        double reel = 0;
        int erreur = 0;
        try {
            evaluator.Eval(expression, reel, erreur);
        } catch (...) {
            return texts; // a raised error ends the run before this n's lines
        }
        if (erreur != 0)
            return texts;
        const QString valueText = expression::FloatToStr(reel, settings);
        texts.listBoxBin << expression;
        texts.memoVal << valueText;
        const std::optional<qint32> value = tryStrToInt(valueText);
        if (!value)
            return texts;
        const QString none = QStringLiteral("...");
        const bool prime = *value >= 0 && primes::IsPrime(quint32(*value));
        texts.memoPrime << (prime ? valueText : none);
        texts.memoIndicePrime << (prime ? IntToStr(n) : none);
        texts.memoDistance << (prime ? IntToStr(*value - oldPrime) : none);
        if (prime)
            oldPrime = *value;
    }
    return texts;
}

} // namespace qimtara::test
