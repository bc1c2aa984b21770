// qimtara-cli primes --count N: the first N lines the prime search gives the list box ("2", "3", ...).
#include "cli/command_registry.h"

#include "platform/int_text.h"
#include "primes/prime_search.h"

#include <optional>

namespace {

int run(const QStringList& args, qimtara::cli::CliIo& io)
{
    const qimtara::cli::ParsedArgs parsed = qimtara::cli::parseArgs(args, {QStringLiteral("count")}, {});
    const std::optional<qint32> count = parsed.error.isEmpty()
        ? qimtara::tryStrToInt(parsed.option(QStringLiteral("count"), QStringLiteral("100")))
        : std::nullopt;
    if (!parsed.positional.isEmpty() || !count || *count < 0) {
        io.err << "qimtara-cli primes: "
               << (parsed.error.isEmpty() ? QStringLiteral("--count expects a whole number from 0 up")
                                          : parsed.error)
               << '\n';
        return 2;
    }
    // The list box starts with "2"; each prime the search finds follows it. Printed as found and
    // not kept: only the primes up to the root of the candidate are held, as divisors.
    qimtara::primes::PrimeSearch search(qimtara::primes::PrimeSearch::Keeping::DivisorsOnly);
    for (qint32 line = 0; line < *count; ++line)
        io.out << (line == 0 ? search.lastPrime() : search.next()) << '\n';
    return 0;
}

const qimtara::cli::CommandRegistrar registrar(
    {"primes", "[--count N]", "Prints the first N lines the prime search lists (default 100).", &run});

} // namespace
