// qimtara-cli hunt: the quadratics a·n² + b·n + c of a box with the longest runs of primes, on every core.
#include "cli/command_registry.h"

#include "hunt/console_progress.h"
#include "hunt/hunt_engine.h"
#include "hunt/hunt_options.h"
#include "hunt/hunt_output.h"

#include <cstdio>

namespace {

using namespace qimtara::hunt;

int run(const QStringList& args, qimtara::cli::CliIo& io);

const qimtara::cli::CliCommand kCommand{
    "hunt",
    "--a A|A1:A2 --b B|B1:B2 --c C|C1:C2 [--abs] [--top K] [--threads N] [--shard I/N] [--format text|json] "
    "[--progress]",
    "Prints the K triples (a, b, c) of the box whose a*n^2+b*n+c is prime for the most n = 0, 1, 2, ... "
    "(the run), with the number of distinct primes among them; best first.",
    &run,
    {{"--a A", "The coefficient of n²: one number, or a range LOW:HIGH."},
     {"--b B", "The coefficient of n: one number, or a range LOW:HIGH."},
     {"--c C", "The constant term: one number, or a range LOW:HIGH."},
     {"--abs", "Counts |f(n)| prime, negative values included."},
     {"--top K", "How many triples to keep (default 10)."},
     {"--threads N", "Worker threads (default: every core)."},
     {"--shard I/N", "Only the share I of N (0 <= I < N); hunt-merge ranks the shards' outputs again."},
     {"--format text|json", "Aligned text (the default) or one JSON object a line."},
     {"--progress", "A line on stderr with the share done, the rate and the time left."}},
    "qimtara-cli hunt --a 1 --b -999:999 --c -1000:1000 --top 5",
    {{0, "the best triples were printed"},
     {1, "the output could not be written"},
     {2, "the arguments were wrong"}}};

const qimtara::cli::CommandRegistrar registrar(kCommand);

int run(const QStringList& args, qimtara::cli::CliIo& io)
{
    HuntRequest request;
    if (const QString error = parseHuntRequest(args, request); !error.isEmpty())
        return qimtara::cli::usageError(io, kCommand, error);
    const HuntPlan plan(request.box, request.shard);
    HuntControl control;
    TopList best(request.top);
    {
        ConsoleProgress progress(stderr, request.progress || stderrIsTerminal(), plan.tripleCount(),
                                 [&control] { return control.triplesDone.load(std::memory_order_relaxed); });
        best = hunt(plan, request.top, request.threads ? request.threads : defaultThreadCount(), control);
    }
    io.out << QString::fromLatin1(formatRows(best.ranked(), request.format));
    return 0;
}

} // namespace
