// A table file cut, extended or rewritten while the program reads it: the reader's clean error, or
// the table as it was, never a crash.
#include "fixtures.h"
#include "platform/errors.h"
#include "platform/file_stamp.h"
#include "reference/cds_error.h"
#include "reference/cds_file.h"
#include "reference/reference_tables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace qimtara::reference;

namespace {

// A table of a few hundred kilobytes: its rows span many pages.
QByteArray largeTable()
{
    std::vector<WriterRow> rows;
    for (std::int64_t r = 0; r < 20000; ++r)
        rows.push_back({0, {Cell(r), Cell(QStringLiteral("ligne %1").arg(r)), Cell(r * 7)}});
    return writePacket(PacketLayout{{WriterField::integer(QStringLiteral("N")),
                                     WriterField::wideString(QStringLiteral("Texte"), 20),
                                     WriterField::integer(QStringLiteral("V"))},
                                    {},
                                    1252},
                       rows);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Cut {
    const char* name;
    double keptFraction; // the new size over the old
};

void PrintTo(const Cut& cut, std::ostream* os) { *os << cut.name; }

class CutBeforeParsing : public testing::TestWithParam<Cut> { };

// Read, then cut or extended before a byte is parsed: the error says that the file changed.
TEST_P(CutBeforeParsing, GivesTheCleanError)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/HarfTZ.cds");
    const QByteArray table = largeTable();
    ASSERT_TRUE(writeFile(path, table));
    const StampedBytes file = readTableFile(path);
    ASSERT_NE(file.stamp, nullptr);
    ASSERT_TRUE(QFile::resize(path, qint64(double(table.size()) * GetParam().keptFraction)));
    try {
        parseTableFile(file, path);
        ADD_FAILURE() << "read";
    } catch (const CdsFormatError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Le fichier \"%1\" n'est pas une table valide : le fichier a "
                                 "changé pendant sa lecture")
                      .arg(path));
        EXPECT_EQ(error.englishDetail(), QStringLiteral("the file changed while it was read"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutBeforeParsing,
                         testing::Values(Cut{"to_nothing", 0.0}, Cut{"to_its_header", 0.0001},
                                         Cut{"to_half", 0.5}, Cut{"by_one_page", 0.99},
                                         Cut{"extended_by_a_page", 1.01}),
                         [](const auto& info) { return std::string(info.param.name); });

// The loading of the tables while another process keeps cutting and rewriting one of them: each
// load ends with the table loaded whole (or empty, caught between a truncation and the bytes) or with
// the reader's error, whatever the moment of the cut.
TEST(ChangedWhileLoading, EveryLoadEndsLoadedOrWithTheCleanError)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/Data/Dat/");
    writeMissingTables(folder);
    const QByteArray table = largeTable();
    const QString path = folder + QStringLiteral("Quran.cds");
    ASSERT_TRUE(writeFile(path, table));
    std::atomic<bool> done{false};
    std::thread rewriter([&] {
        for (int round = 0; !done.load(); ++round) {
            QFile::resize(path, qint64(table.size() / (2 + round % 5)));
            writeFile(path, table);
        }
    });
    int loaded = 0, refused = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
        ReferenceTables tables;
        try {
            tables.loadFromFolder(folder);
            // Met between the rewrite's truncation and its bytes, the file was empty: no failure.
            const ReferenceTable& quran = tables.tables().front();
            EXPECT_TRUE(quran.state() == TableState::Empty || quran.rowCount() == 20000u)
                << tableStateName(quran.state()).toStdString() << ", " << quran.rowCount() << " rows";
            ++loaded;
        } catch (const qimtara::PlatformError& error) {
            EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
            ++refused;
        }
    }
    done = true;
    rewriter.join();
    EXPECT_EQ(loaded + refused, 200);
}

} // namespace
