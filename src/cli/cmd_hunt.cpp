// qimtara-cli hunt: the quadratics a·n² + b·n + c of a box with the longest runs of primes, on every core.
#include "cli/command_registry.h"

#include "hunt/console_progress.h"
#include "hunt/hunt_engine.h"
#include "hunt/hunt_options.h"
#include "hunt/hunt_output.h"

#include <cstdio>

namespace {

using namespace qimtara::hunt;

int run(const QStringList& args, qimtara::cli::CliIo& io)
{
    HuntRequest request;
    if (const QString error = parseHuntRequest(args, request); !error.isEmpty()) {
        io.err << "qimtara-cli hunt: " << error << '\n';
        return 2;
    }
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

const qimtara::cli::CommandRegistrar registrar(
    {"hunt",
     "--a A|A1:A2 --b B|B1:B2 --c C|C1:C2 [--abs] [--top K] [--threads N] [--shard I/N] [--format text|json] "
     "[--progress]",
     "Prints the K triples (a, b, c) of the box whose a*n^2+b*n+c is prime for the most n = 0, 1, 2, ...",
     &run});

} // namespace
