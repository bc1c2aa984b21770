// Reading the coefficients and the range of n shared by plot and density.
#include "cli/picture_options.h"

namespace qimtara::cli {
namespace {

std::optional<qint64> readInteger(const ParsedArgs& parsed, const QString& name, qint64 fallback,
                                  QString& problem)
{
    if (!parsed.hasOption(name))
        return fallback;
    bool ok = false;
    const QString text = parsed.option(name);
    const qint64 value = text.toLongLong(&ok);
    if (!ok || text.trimmed() != text) {
        problem = QStringLiteral("--%1 takes an integer, not '%2'").arg(name, text);
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<pictures::Quadratic> readQuadratic(const ParsedArgs& parsed, QString& problem)
{
    const pictures::Quadratic euler = pictures::kEulerQuadratic;
    const std::optional<qint64> a = readInteger(parsed, QStringLiteral("a"), euler.a, problem);
    const std::optional<qint64> b
        = a ? readInteger(parsed, QStringLiteral("b"), euler.b, problem) : std::nullopt;
    const std::optional<qint64> c
        = b ? readInteger(parsed, QStringLiteral("c"), euler.c, problem) : std::nullopt;
    if (!c)
        return std::nullopt;
    return pictures::Quadratic{*a, *b, *c};
}

std::optional<pictures::DensityRequest> readDensityRequest(const ParsedArgs& parsed, QString& problem)
{
    const std::optional<pictures::Quadratic> f = readQuadratic(parsed, problem);
    if (!f)
        return std::nullopt;
    if (!parsed.hasOption(QStringLiteral("n"))) {
        problem = QStringLiteral("--n is missing");
        return std::nullopt;
    }
    const std::optional<qint64> lastN = readInteger(parsed, QStringLiteral("n"), 0, problem);
    if (!lastN)
        return std::nullopt;
    if (*lastN < 0) {
        problem = QStringLiteral("--n must be 0 or more, not %1").arg(*lastN);
        return std::nullopt;
    }
    const pictures::DensityRequest request{*f, quint64(*lastN), parsed.hasFlag(QStringLiteral("abs"))};
    problem = pictures::densityRequestProblem(request);
    if (!problem.isEmpty())
        return std::nullopt;
    return request;
}

} // namespace qimtara::cli
