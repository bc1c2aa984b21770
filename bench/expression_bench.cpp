// Eval on the texts a polynomial run builds and on nested groups, and FloatToStr alone.
#include "expression/evaluator.h"
#include "expression/number_format.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <numbers>
#include <vector>

using namespace qimtara::expression;

namespace {

void evalText(benchmark::State& state, const char16_t* expression)
{
    Evaluator evaluator;
    const QString text = QString::fromUtf16(expression);
    double result = 0;
    int code = 0;
    for (auto _ : state) {
        evaluator.Eval(text, result, code);
        benchmark::DoNotOptimize(result);
    }
}

BENCHMARK_CAPTURE(evalText, run_small, u"2*(2+1)+41");
BENCHMARK_CAPTURE(evalText, run_largest, u"-46340*(-46340+1)+41");
BENCHMARK_CAPTURE(evalText, functions, u"SIN(COS(0))+sqrt(16)");
BENCHMARK_CAPTURE(evalText, nested_groups, u"((1+2)*(3+4))");

// A different text each call, as the run builds them: n goes round the 32-bit range. With the
// integer path (as Eval runs) and through the stages alone.
void evalFreshRunTexts(benchmark::State& state, bool integerPath)
{
    std::vector<QString> texts;
    for (qint64 n = -46340; n <= 46339; ++n)
        texts.push_back(QStringLiteral("%1*(%1+1)+41").arg(n));
    Evaluator evaluator(FormatSettings{}, integerPath);
    double result = 0;
    int code = 0;
    size_t next = 0;
    for (auto _ : state) {
        evaluator.Eval(texts[next], result, code);
        next = next + 1 == texts.size() ? 0 : next + 1;
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK_CAPTURE(evalFreshRunTexts, integer_path, true);
BENCHMARK_CAPTURE(evalFreshRunTexts, stages_only, false);

// Deep nesting: each group's text is put together once.
void evalNested(benchmark::State& state)
{
    const qsizetype depth = state.range(0);
    const QString text = QString(depth, u'(') + QStringLiteral("1+2") + QString(depth, u')');
    Evaluator evaluator;
    double result = 0;
    int code = 0;
    for (auto _ : state) {
        evaluator.Eval(text, result, code);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(evalNested)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void floatToStr(benchmark::State& state, double value)
{
    const FormatSettings settings;
    for (auto _ : state)
        benchmark::DoNotOptimize(FloatToStr(value, settings));
}

BENCHMARK_CAPTURE(floatToStr, integer, 2147441981.0);
BENCHMARK_CAPTURE(floatToStr, fraction, 1.0 / 3);
BENCHMARK_CAPTURE(floatToStr, pi, std::numbers::pi);
BENCHMARK_CAPTURE(floatToStr, exponent, 1.5e-17);

void strToFloat(benchmark::State& state, const char16_t* text)
{
    const FormatSettings settings;
    const QString number = QString::fromUtf16(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(StrToFloat(number, settings));
}

BENCHMARK_CAPTURE(strToFloat, integer, u"-46340");
BENCHMARK_CAPTURE(strToFloat, fraction, u"0.333333333333333");

} // namespace

BENCHMARK_MAIN();
