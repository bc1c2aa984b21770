// The summary lines and the evaluator's error caption of a polynomial run.
#include "primes/run_summary_text.h"

#include "platform/int_text.h"

namespace qimtara::primes {

QStringList runSummaryLines(const RunInputs& inputs, const RunTotals& totals,
                            const expression::FormatSettings& settings)
{
    const QString value = QStringLiteral(" قيمة");
    return {
        QStringLiteral(" n = ") + inputs.n + value,
        QStringLiteral(" k = ") + inputs.k + value,
        QStringLiteral(" رمز k = ") + inputs.sk,
        QStringLiteral(" P = ") + inputs.p + value,
        QStringLiteral(" رمز p = ") + inputs.sp,
        QStringLiteral(" m = ") + inputs.m + value,
        QString(35, u'-'),
        QStringLiteral(" أكبر عدد للأعداد الأولية المتتالية = ") + IntToStr(totals.longestRun),
        QStringLiteral("عدد الأعداد الأولية = ") + IntToStr(totals.primeCount),
        QStringLiteral("نسبة الأعداد الأولية = ") + expression::FloatToStr(totals.primeRate, settings) + u'%',
        QString(35, u'='),
    };
}

QString errorLabelCaption() { return QStringLiteral("خطأ في تركيب الدالة"); }

} // namespace qimtara::primes
