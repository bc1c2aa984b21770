// Replacing a file on a really full file system: the old file stays whole and no temporary remains.
#include "results/result_files.h"
#include "results/safe_file.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/mount.h>

using namespace qimtara;
using namespace qimtara::results;

namespace {

// A 64 KiB tmpfs mounted on Data/Out of a temporary program folder; skipped where mounting is
// not permitted (tests running without privileges).
class FullDisk : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Data/Out")));
        const QByteArray target = QFile::encodeName(outFolder());
        if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (needs privileges)";
        m_mounted = true;
    }

    void TearDown() override
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(outFolder()).constData(), MNT_DETACH);
    }

    QString programFolder() const { return m_dir.path() + u'/'; }
    QString outFolder() const { return programFolder() + QStringLiteral("Data/Out"); }

    QTemporaryDir m_dir;
    bool m_mounted = false;
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST_F(FullDisk, FailedWriteLeavesThePreviousFileIntact)
{
    const QString path = outFolder() + QStringLiteral("/notes.txt");
    const QByteArray previous(20 * 1024, 'p');
    replaceFileSafely(path, previous);
    ASSERT_EQ(readAll(path), previous);
    EXPECT_THROW(replaceFileSafely(path, QByteArray(100 * 1024, 'n')), WriteError);
    EXPECT_EQ(readAll(path), previous);
    EXPECT_EQ(QDir(outFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList(QStringLiteral("notes.txt")))
        << "no temporary file is left behind";
    // Room again: the same replacement now goes through.
    replaceFileSafely(path, QByteArray(30 * 1024, 'n'));
    EXPECT_EQ(readAll(path), QByteArray(30 * 1024, 'n'));
}

TEST_F(FullDisk, NotesSaveOnAFullDiskKeepsTheDaysEarlierNotes)
{
    const auto today = [] { return QDate(2021, 9, 27); };
    const ExportOutcome first = saveLog({outFolder() + u'/', QStringLiteral("short\r\n"), today, {}});
    ASSERT_FALSE(first.failure);
    const QString path = first.writtenFiles.value(0);
    const QByteArray earlier = readAll(path);
    const ExportOutcome second = saveLog({outFolder() + u'/', QString(70 * 1024, u'x') + "\r\n", today, {}});
    ASSERT_TRUE(second.failure);
    EXPECT_THROW(std::rethrow_exception(second.failure), WriteError);
    EXPECT_EQ(second.addedLines, QStringList(saveLogTitle()));
    EXPECT_EQ(readAll(path), earlier);
}
