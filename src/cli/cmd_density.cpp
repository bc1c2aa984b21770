// qimtara-cli density: how many of f(0) .. f(N) are prime (with --abs, |f(n)|), against the
// Bateman-Horn prediction C · Σ 1/ln|f(n)|. Exit status 0, or 2 on bad usage.
#include "cli/command_registry.h"
#include "cli/picture_options.h"

#include "pictures/density.h"

using namespace qimtara;

namespace {

int run(const QStringList& args, cli::CliIo& io);

const cli::CliCommand kCommand{
    "density",
    "[--a A] [--b B] [--c C] --n N [--abs] [--format text|json]",
    "Counts the n in 0 .. N with a·n² + b·n + c prime (with --abs, |f(n)|) and prints the count beside the "
    "Bateman-Horn prediction C · Σ 1/ln|f(n)| and the constant C; json is one line "
    "{\"a\",\"b\",\"c\",\"n\",\"primes\",\"predicted\",\"constant\"}. Coefficients not given are those of "
    "n² + n + 41.",
    &run,
    {{"--a A", "The coefficient of n² (a 64-bit integer)."},
     {"--b B", "The coefficient of n."},
     {"--c C", "The constant term."},
     {"--n N", "The last n: f(0) .. f(N) are counted."},
     {"--abs", "Counts |f(n)| prime, negative values included."},
     {"--format text|json", "Lines of text (the default) or one JSON line."}},
    "qimtara-cli density --a 1 --b 1 --c 41 --n 1000000 --format json",
    {{0, "the figures were printed"}, {2, "the arguments were wrong"}}};

const cli::CommandRegistrar registrar(kCommand);

QString numberText(double value, int digits) { return QString::number(value, 'g', digits); }

void printJson(const pictures::DensityResult& density, QTextStream& out)
{
    const pictures::Quadratic& f = density.request.f;
    out << "{\"a\":" << f.a << ",\"b\":" << f.b << ",\"c\":" << f.c << ",\"n\":" << density.request.lastN
        << ",\"primes\":" << density.primes << ",\"predicted\":" << numberText(density.predicted, 12)
        << ",\"constant\":" << numberText(density.constant.value, 10) << "}\n";
}

void printText(const pictures::DensityResult& density, QTextStream& out)
{
    out << "f(n) = " << density.request.f.text() << ", n = 0 .. " << density.request.lastN
        << (density.request.absolute ? ", counting |f(n)|" : "") << '\n'
        << "primes: " << density.primes << '\n'
        << "predicted: " << QString::number(density.predicted, 'f', 1) << '\n'
        << "constant: " << numberText(density.constant.value, 10)
        << (density.constant.precise ? "" : " (plain product over the primes below 2e7: about three digits)")
        << '\n';
    if (density.predicted > 0)
        out << "ratio: " << QString::number(double(density.primes) / density.predicted, 'f', 5) << '\n';
}

int run(const QStringList& args, cli::CliIo& io)
{
    const cli::ParsedArgs parsed = cli::parseArgs(args, kCommand.options);
    QString problem = parsed.error;
    const QString format = parsed.option(QStringLiteral("format"), QStringLiteral("text"));
    if (problem.isEmpty() && !parsed.positional.isEmpty())
        problem = QStringLiteral("unexpected argument '%1'").arg(parsed.positional.front());
    if (problem.isEmpty() && format != QStringLiteral("text") && format != QStringLiteral("json"))
        problem = QStringLiteral("--format takes text or json");
    const std::optional<pictures::DensityRequest> request
        = problem.isEmpty() ? cli::readDensityRequest(parsed, problem) : std::nullopt;
    if (!request)
        return cli::usageError(io, kCommand, problem);
    const pictures::DensityResult density = pictures::computeDensity(*request);
    if (format == QStringLiteral("json"))
        printJson(density, io.out);
    else
        printText(density, io.out);
    return 0;
}

} // namespace
