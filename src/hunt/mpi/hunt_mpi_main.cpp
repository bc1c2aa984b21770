// qimtara-hunt-mpi: qimtara-cli hunt spread over the ranks of an MPI job (mpirun, srun), with the
// same options and, on rank 0 alone, the same output.
#include "hunt/console_progress.h"
#include "hunt/hunt_output.h"
#include "hunt/mpi/mpi_hunt.h"

#include <QStringList>
#include <cstdio>
#include <exception>

using namespace qimtara::hunt;

namespace {

const char kUsage[]
    = "Usage: mpirun [-np RANKS] qimtara-hunt-mpi --a A|A1:A2 --b B|B1:B2 --c C|C1:C2 [--abs] [--top K]\n"
      "       [--threads N] [--shard I/N] [--format text|json] [--progress]\n"
      "The options and the output of qimtara-cli hunt, the box spread over the ranks; rank 0 prints.\n"
      "--threads counts the workers of each rank (default: the node's cores shared among its ranks).\n";

void write(std::FILE* stream, const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

int hunt(const QStringList& args, int rank)
{
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        if (rank == 0)
            write(stdout, kUsage);
        return 0;
    }
    HuntRequest request;
    if (const QString error = parseHuntRequest(args, request); !error.isEmpty()) {
        if (rank == 0)
            write(stderr, "qimtara-hunt-mpi: " + error.toUtf8() + '\n');
        return 2;
    }
    const HuntPlan plan(request.box, request.shard);
    RankHunt ranks(MPI_COMM_WORLD, plan, request.top,
                   request.threads ? request.threads : threadsPerRank(MPI_COMM_WORLD));
    TopList best(request.top);
    {
        ConsoleProgress progress(stderr, rank == 0 && (request.progress || stderrIsTerminal()),
                                 plan.tripleCount(), [&ranks] { return ranks.triplesDone(); });
        best = ranks.run();
    }
    if (rank == 0)
        write(stdout, formatRows(best.ranked(), request.format));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    int provided = 0;
    MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
    int rank = 0;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    QStringList args;
    for (int index = 1; index < argc; ++index)
        args << QString::fromLocal8Bit(argv[index]);
    int status = 0;
    try {
        status = hunt(args, rank);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "qimtara-hunt-mpi: rank %d: %s\n", rank, failure.what());
        MPI_Abort(MPI_COMM_WORLD, 1);
    }
    MPI_Finalize();
    return status;
}
