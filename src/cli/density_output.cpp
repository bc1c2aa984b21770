// The density's printed forms. The JSON line carries the request and the exact tally, so that the
// shards of one request can be summed without losing a unit.
#include "cli/density_output.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace qimtara::cli {
namespace {

QString numberText(double value, int digits) { return QString::number(value, 'g', digits); }

} // namespace

void printDensityText(const pictures::DensityResult& density, QTextStream& out)
{
    out << "f(n) = " << density.request.f.text() << ", n = 0 .. " << density.request.lastN
        << (density.request.absolute ? ", counting |f(n)|" : "") << '\n'
        << "primes: " << density.primes << '\n';
    if (density.probablePrimes > 0)
        out << "of which beyond 2^64 (BPSW probable primes): " << density.probablePrimes << '\n';
    out << "predicted: " << QString::number(density.predicted, 'f', 1) << '\n'
        << "constant: " << pictures::constantText(density.constant) << " (" << density.constant.digits
        << (density.constant.proven ? " digits)" : " digits, not proven: see README)") << '\n';
    if (density.predicted > 0)
        out << "ratio: " << QString::number(double(density.primes) / density.predicted, 'f', 5) << '\n';
}

void printDensityJson(const pictures::DensityResult& density, QTextStream& out)
{
    const pictures::Quadratic& f = density.request.f;
    out << "{\"a\":" << f.a << ",\"b\":" << f.b << ",\"c\":" << f.c << ",\"n\":" << density.request.lastN
        << ",\"primes\":" << density.primes << ",\"predicted\":" << numberText(density.predicted, 12)
        << ",\"constant\":" << pictures::constantText(density.constant)
        << ",\"constant_digits\":" << density.constant.digits
        << ",\"constant_proven\":" << (density.constant.proven ? "true" : "false")
        << ",\"abs\":" << (density.request.absolute ? "true" : "false")
        << ",\"probable\":" << density.probablePrimes << ",\"shard\":\"" << density.shard.index << '/'
        << density.shard.count << "\",\"reciprocal_log_units\":\""
        << quadratic::uint128Text(density.tally.reciprocalLogUnits) << "\"}\n";
}

std::optional<DensityShardLine> readDensityJson(const QByteArray& line, QString& problem)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    const QJsonObject object = document.object();
    problem = QStringLiteral("not a JSON line of qimtara-cli density");
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    // Coefficients and counts beyond 2^53 lose digits as JSON doubles: they are read from the text.
    const auto exact = [&line](const char* name) -> std::optional<qint64> {
        const QByteArray key = QByteArray("\"") + name + "\":";
        const qsizetype at = line.indexOf(key);
        if (at < 0)
            return std::nullopt;
        qsizetype end = at + key.size();
        if (end < line.size() && line[end] == '-')
            ++end;
        while (end < line.size() && line[end] >= '0' && line[end] <= '9')
            ++end;
        bool ok = false;
        const qint64 value = line.mid(at + key.size(), end - at - key.size()).toLongLong(&ok);
        return ok ? std::optional(value) : std::nullopt;
    };
    const auto a = exact("a"), b = exact("b"), c = exact("c"), n = exact("n"), primes = exact("primes"),
               probable = exact("probable");
    const QStringList shard = object.value(QLatin1String("shard")).toString().split(u'/');
    const auto units
        = quadratic::int128FromText(object.value(QLatin1String("reciprocal_log_units")).toString());
    if (!a || !b || !c || !n || !primes || !probable || shard.size() != 2 || !units || *units < 0
        || !object.value(QLatin1String("abs")).isBool())
        return std::nullopt;
    bool indexOk = false, countOk = false;
    DensityShardLine result;
    result.request = {{*a, *b, *c}, quint64(*n), object.value(QLatin1String("abs")).toBool()};
    result.shard = {shard[0].toULongLong(&indexOk), shard[1].toULongLong(&countOk)};
    result.tally.primes = quint64(*primes);
    result.tally.probablePrimes = quint64(*probable);
    result.tally.reciprocalLogUnits = quadratic::UInt128(*units);
    if (!indexOk || !countOk || result.shard.count == 0 || result.shard.index >= result.shard.count)
        return std::nullopt;
    problem.clear();
    return result;
}

} // namespace qimtara::cli
