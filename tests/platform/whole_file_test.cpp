// Whole-file reads of what a user may name as a file: regular files, missing ones, folders, FIFOs
// (which must never block the reader), sockets, devices, links, unreadable files and files too
// large to hold, each refused with the platform's open error in its own words.
#include "platform/errors.h"
#include "platform/messages.h"
#include "platform/whole_file.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace qimtara;

namespace {

QByteArray nativeName(const QString& path) { return QFile::encodeName(path); }

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool makeFifo(const QString& path) { return ::mkfifo(nativeName(path).constData(), 0644) == 0; }

bool makeSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = nativeName(path);
    if (fd < 0 || std::size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd); // the socket file stays
    return bound;
}

bool makeLink(const QString& target, const QString& path) { return QFile::link(target, path); }

// A sparse file: its size is there, its blocks are not.
bool makeSparse(const QString& path, qint64 size, const QByteArray& start)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(start) == start.size() && file.resize(size);
}

struct SpecialFile {
    const char* name;
    std::function<bool(const QString& dir, QString& path)> make; // false: cannot be made here
    const char* reason; // the reason after the file name, empty when the read succeeds
};

void PrintTo(const SpecialFile& file, std::ostream* os) { *os << file.name; }

const char* const kNotRegular = "Le fichier spécifié n'est pas un fichier ordinaire";

// clang-format off
const SpecialFile kSpecialFiles[] = {
    {"regular_file", [](const QString& d, QString& p) { p = d + "/t.cds"; return writeFile(p, "bytes"); }, ""},
    {"link_to_a_regular_file", [](const QString& d, QString& p) {
         p = d + "/link.cds"; return writeFile(d + "/t.cds", "bytes") && makeLink(d + "/t.cds", p); }, ""},
    {"missing_file", [](const QString& d, QString& p) { p = d + "/none.cds"; return true; },
     "Le fichier spécifié est introuvable"},
    {"missing_folder", [](const QString& d, QString& p) { p = d + "/none/t.cds"; return true; },
     "Le chemin d'accès spécifié est introuvable"},
    {"folder", [](const QString& d, QString& p) { p = d + "/sub"; return QDir(d).mkdir("sub"); }, "Accès refusé"},
    {"fifo_without_a_writer", [](const QString& d, QString& p) { p = d + "/fifo.cds"; return makeFifo(p); },
     kNotRegular},
    {"link_to_a_fifo", [](const QString& d, QString& p) {
         p = d + "/link.cds"; return makeFifo(d + "/fifo") && makeLink(d + "/fifo", p); }, kNotRegular},
    {"socket", [](const QString& d, QString& p) { p = d + "/s.cds"; return makeSocket(p); }, kNotRegular},
    {"character_device", [](const QString&, QString& p) { p = "/dev/null"; return QFile::exists(p); }, kNotRegular},
    {"link_loop", [](const QString& d, QString& p) {
         p = d + "/a"; return makeLink(d + "/b", p) && makeLink(p, d + "/b"); },
     "Le nom du fichier ne peut pas être résolu par le système"},
    {"over_2_GiB", [](const QString& d, QString& p) {
         p = d + "/huge.cds"; return makeSparse(p, (qint64(3) << 30), "junk"); },
     "La taille du fichier dépasse la limite autorisée"},
};
// clang-format on

class SpecialFileTest : public testing::TestWithParam<SpecialFile> {
protected:
    QTemporaryDir m_dir;
};

TEST_P(SpecialFileTest, IsReadOrRefusedInWords)
{
    const SpecialFile& file = GetParam();
    QString path;
    if (!file.make(m_dir.path(), path))
        GTEST_SKIP() << "this file system cannot hold a " << file.name;
    try {
        EXPECT_EQ(readWholeFileOrRaise(path), QByteArray("bytes"));
        EXPECT_STREQ(file.reason, "") << "read instead of refused";
    } catch (const FileOpenError& error) {
        EXPECT_EQ(error.message().toStdString(),
                  messages::cannotOpenFile(path, QString::fromUtf8(file.reason)).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFileTest, testing::ValuesIn(kSpecialFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The head check sees the first bytes and the size of a file over 2 GiB before anything larger
// is read, and its refusal is what the caller gets.
TEST(WholeFile, HeadCheckRefusesAHugeFileBeforeItIsRead)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/huge.cds";
    if (!makeSparse(path, qint64(3) << 30, "junk"))
        GTEST_SKIP() << "this file system cannot hold a sparse 3 GiB file";
    QByteArray seenHead;
    qint64 seenSize = 0;
    const auto check = [&](const QByteArray& head, qint64 size) {
        seenHead = head;
        seenSize = size;
        throw std::runtime_error("refused by its head");
    };
    EXPECT_THROW(readWholeFile(path, check), std::runtime_error);
    EXPECT_EQ(seenHead.size(), kFileHeadBytes);
    EXPECT_TRUE(seenHead.startsWith("junk"));
    EXPECT_EQ(seenSize, qint64(3) << 30);
}

TEST(WholeFile, UnreadableFileAndFolderAsAnUnprivilegedUser)
{
    QTemporaryDir dir;
    ASSERT_TRUE(test_support::openToEveryone(dir.path()));
    const QString unreadable = dir.path() + "/unreadable.cds";
    ASSERT_TRUE(writeFile(unreadable, "bytes"));
    ASSERT_EQ(::chmod(nativeName(unreadable).constData(), 0), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("closed"));
    const QString inClosed = dir.path() + "/closed/t.cds";
    ASSERT_TRUE(writeFile(inClosed, "bytes"));
    ASSERT_EQ(::chmod(nativeName(dir.path() + "/closed").constData(), 0700), 0);
    const test_support::UnprivilegedRun run = test_support::runUnprivileged([&] {
        int failures = 0;
        for (const QString& path : {unreadable, inClosed}) {
            const FileBytes file = readWholeFile(path);
            if (file.error != EACCES
                || openFailureReason(path, file.error) != QStringLiteral("Accès refusé")) {
                std::fprintf(stderr, "%s: error %d\n", qPrintable(path), file.error);
                ++failures;
            }
        }
        return failures;
    });
    if (!run.ran)
        GTEST_SKIP() << run.skipReason;
    EXPECT_EQ(run.failures, 0);
}

// Every failure that opening, examining or reading a file can meet is worded, none left as a
// bare number.
TEST(WholeFile, EveryReadErrorIsWorded)
{
    for (const int error : {EACCES, EPERM,      ENOENT, ENOTDIR, EISDIR,  ELOOP,     ENAMETOOLONG,    EMFILE,
                            ENFILE, ENOMEM,     EIO,    ENXIO,   ENODEV,  EOVERFLOW, EFBIG,           EAGAIN,
                            EINVAL, EOPNOTSUPP, ESTALE, EINTR,   ETXTBSY, EBUSY,     kNotARegularFile})
        EXPECT_FALSE(openFailureReason("/x", error).contains("Erreur système")) << "errno " << error;
}

} // namespace
