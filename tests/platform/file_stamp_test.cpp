// A file read whole and then cut, extended or written to: the bytes are those read, and the stamp
// reports the change.
#include "platform/file_stamp.h"
#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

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

class FileStampTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(m_content) == m_content.size());
    }
    QString path() const { return m_dir.path() + QStringLiteral("/table.cds"); }

    QTemporaryDir m_dir;
    const QByteArray m_content = pagesOfBytes(8);
};

TEST_F(FileStampTest, AFileLeftAloneHasNotChanged)
{
    const StampedBytes file = readStampedFile(path());
    ASSERT_EQ(file.error, 0);
    ASSERT_NE(file.stamp, nullptr);
    EXPECT_EQ(file.bytes, m_content);
    EXPECT_FALSE(file.stamp->changed());
}

// Each change made after the read; the modification time is moved apart too, so that a change
// made within the clock's tick of the write that made the file is still seen.
struct Change {
    const char* name;
    std::function<bool(const QString& path)> make;
};

void PrintTo(const Change& change, std::ostream* os) { *os << change.name; }

bool laterModificationTime(const QString& path)
{
    struct timespec later[2] = {{0, UTIME_OMIT}, {1, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), later, 0) == 0;
}

const Change kChanges[] = {
    {"cut", [](const QString& path) { return QFile::resize(path, 4096 + 100); }},
    {"extended", [](const QString& path) { return QFile::resize(path, 9 * 4096); }},
    {"written_to",
     [](const QString& path) {
         QFile file(path);
         return file.open(QIODevice::ReadWrite) && file.seek(10) && file.write("changed") == 7;
     }},
};

class FileChangedAfterReading : public FileStampTest, public testing::WithParamInterface<Change> { };

TEST_P(FileChangedAfterReading, KeepsTheBytesReadAndSaysItChanged)
{
    const StampedBytes file = readStampedFile(path());
    ASSERT_NE(file.stamp, nullptr);
    ASSERT_TRUE(GetParam().make(path()));
    ASSERT_TRUE(laterModificationTime(path()));
    EXPECT_EQ(file.bytes, m_content);
    EXPECT_TRUE(file.stamp->changed());
}

INSTANTIATE_TEST_SUITE_P(Changes, FileChangedAfterReading, testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileStampTest, AnEmptyFileIsReadEmpty)
{
    ASSERT_TRUE(QFile::resize(path(), 0));
    const StampedBytes file = readStampedFile(path());
    EXPECT_EQ(file.error, 0);
    EXPECT_TRUE(file.bytes.isEmpty());
    ASSERT_NE(file.stamp, nullptr);
    EXPECT_FALSE(file.stamp->changed());
}

TEST_F(FileStampTest, AFailedReadHasNoStamp)
{
    const StampedBytes file = readStampedFile(m_dir.path() + QStringLiteral("/missing.cds"));
    EXPECT_EQ(file.error, ENOENT);
    EXPECT_EQ(file.stamp, nullptr);
}

} // namespace
