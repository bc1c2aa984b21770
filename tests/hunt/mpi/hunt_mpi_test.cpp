// qimtara-hunt-mpi on two ranks prints what qimtara-cli hunt prints for the same box and options.
#include "cli_process.h"

#include <unistd.h>

using namespace qimtara::cli_test;

namespace {

// Two ranks on however many cores the machine has; as root, Open MPI wants to be told it may.
// Under AddressSanitizer the ranks run without the leak check: Open MPI keeps start-up allocations
// to the end in components it has already unloaded, where no suppression can name them. The same
// hunt core is leak-checked through qimtara-cli.
CliResult runOnTwoRanks(const QStringList& args)
{
    QStringList launch{"-np", "2", "--oversubscribe"};
    if (geteuid() == 0)
        launch << "--allow-run-as-root";
    const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
    qputenv("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "detect_leaks=0");
    const CliResult result = runCli(launch + QStringList{QStringLiteral(QIMTARA_HUNT_MPI)} + args, {},
                                    QStringLiteral("C.UTF-8"), QStringLiteral(QIMTARA_MPIEXEC));
    if (sanitizer.isEmpty())
        qunsetenv("ASAN_OPTIONS");
    else
        qputenv("ASAN_OPTIONS", sanitizer);
    return result;
}

struct MpiCase {
    const char* name;
    QStringList args;
};

std::ostream& operator<<(std::ostream& os, const MpiCase& row) { return os << row.name; }

class TwoRanks : public testing::TestWithParam<MpiCase> { };

TEST_P(TwoRanks, SameOutputAsTheCommandLine)
{
    const CliResult expected = runCli(QStringList{"hunt"} + GetParam().args);
    ASSERT_EQ(expected.status, 0) << expected.err.toStdString();
    const CliResult result = runOnTwoRanks(GetParam().args);
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.toStdString(), expected.out.toStdString());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Boxes, TwoRanks, testing::Values(
    MpiCase{"ClassicBox", {"--a", "1", "--b", "-999:999", "--c", "-1000:1000", "--format", "json"}},
    // One worker a rank: the ranges go back and forth between the ranks many times.
    MpiCase{"ManyRanges", {"--a", "-3:3", "--b", "-200:200", "--c", "-3000:3000", "--abs", "--top", "12",
                           "--threads", "1"}},
    MpiCase{"Shard", {"--a", "1:2", "--b", "-100:100", "--c", "0:20000", "--shard", "1/3", "--threads", "1"}},
    MpiCase{"FewerTilesThanRanks", {"--a", "1", "--b", "1", "--c", "41", "--top", "3"}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(TwoRanks, UsageErrorOnce)
{
    const CliResult result = runOnTwoRanks({"--a", "1", "--b", "1", "--c", "41", "--shard", "2/2"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out.toStdString(), "");
    EXPECT_EQ(result.err.count("qimtara-hunt-mpi: --shard: '2/2' is not I/N with 0 <= I < N\n"), 1)
        << result.err.toStdString();
}

} // namespace
