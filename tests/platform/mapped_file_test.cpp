// A mapped file cut or written to while it is mapped: reading it never ends the process, the
// pages past a cut read as zeros, and the mapping reports the change.
#include "platform/mapped_file.h"
#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <unistd.h>

using namespace qimtara;

namespace {

// A file of a few pages, each byte telling its position.
QByteArray pagesOfBytes(int pages)
{
    QByteArray bytes(pages * 4096, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(1 + i % 251);
    return bytes;
}

class MappedFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(m_content) == m_content.size());
    }
    QString path() const { return m_dir.path() + QStringLiteral("/table.cds"); }
    void cutTo(qint64 size) const { ASSERT_TRUE(QFile::resize(path(), size)); }

    QTemporaryDir m_dir;
    const QByteArray m_content = pagesOfBytes(8);
};

TEST_F(MappedFileTest, GivesTheBytesWithoutACopy)
{
    const FileView view = viewWholeFile(path());
    ASSERT_EQ(view.error, 0);
    ASSERT_NE(view.mapping, nullptr) << "a regular file on a local file system is mapped";
    EXPECT_EQ(view.bytes, m_content);
    EXPECT_FALSE(view.mapping->changed());
}

TEST_F(MappedFileTest, FileCutWhileMappedReadsAsZerosAndSaysItChanged)
{
    const FileView view = viewWholeFile(path());
    ASSERT_NE(view.mapping, nullptr);
    cutTo(4096 + 100); // the second page is partly kept, the six after it are gone
    // Reading every byte past the cut would end the process with SIGBUS if it were not guarded.
    QByteArray seen(view.bytes.constData(), view.bytes.size());
    EXPECT_EQ(seen.left(4096 + 100), m_content.left(4096 + 100));
    EXPECT_EQ(seen.mid(2 * 4096), QByteArray(6 * 4096, '\0'));
    EXPECT_TRUE(view.mapping->changed());
}

TEST_F(MappedFileTest, FileWrittenToWhileMappedSaysItChanged)
{
    const FileView view = viewWholeFile(path());
    ASSERT_NE(view.mapping, nullptr);
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(10) && file.write("changed") == 7);
    file.close();
    struct timespec later[2]
        = {{0, UTIME_OMIT}, {1, 0}}; // a distinct modification time, however fast the write
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path()).constData(), later, 0), 0);
    EXPECT_TRUE(view.mapping->changed());
}

TEST_F(MappedFileTest, AnEmptyFileIsNotMapped)
{
    cutTo(0);
    const FileView view = viewWholeFile(path());
    EXPECT_EQ(view.error, 0);
    EXPECT_TRUE(view.bytes.isEmpty());
    EXPECT_EQ(view.mapping, nullptr);
}

} // namespace
