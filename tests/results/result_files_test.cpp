// The export and the notes file: names, bytes, the lines MemoLog receives, and every failure
// with what remains after it.
#include "results/result_files.h"

#include "platform/errors.h"
#include "platform/text_box.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qimtara;
using namespace qimtara::results;

void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

const QDate kDay(2021, 9, 27);

// A program folder with its Data/Out folder, and helpers to read what was written there.
class ResultFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Data/Out")));
    }

    QString programFolder() const { return m_dir.path() + u'/'; }
    QString outFolder() const { return programFolder() + QStringLiteral("Data/Out/"); }
    QString out(const QString& name) const { return outFolder() + name; }

    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    ExportRequest exportRequest(qint32 sysHarf = 0) const
    {
        ExportRequest request;
        request.outputFolder = outFolder();
        request.memoValText = boxTextOfLines({QStringLiteral("41"), QStringLiteral("43")});
        request.memoPrimeText = boxTextOfLines({QStringLiteral("41"), QStringLiteral("...")});
        request.memoIndicePrimeText = boxTextOfLines({QStringLiteral("0"), QStringLiteral("...")});
        request.sysHarf = sysHarf;
        request.today = [] { return kDay; };
        return request;
    }

    SaveLogRequest saveRequest(const QString& memoLog) const
    {
        return SaveLogRequest{outFolder(), memoLog, [] { return kDay; }, {}};
    }

    QTemporaryDir m_dir;
};

QString failureMessage(const ExportOutcome& outcome)
{
    if (!outcome.failure)
        return {};
    try {
        std::rethrow_exception(outcome.failure);
    } catch (const PlatformError& error) {
        return error.message();
    }
}

} // namespace

TEST_F(ResultFiles, ExportWritesThreeColumnsAndListsThemInTheNotes)
{
    const ExportOutcome outcome = exportResults(exportRequest(2));
    ASSERT_FALSE(outcome.failure) << failureMessage(outcome).toStdString();
    const QString val = out(QStringLiteral("2021-09-27_MemoVal_2.txt"));
    const QString prime = out(QStringLiteral("2021-09-27_MemoPrime_2.txt"));
    const QString indice = out(QStringLiteral("2021-09-27_MemoIndicePrime_2.txt"));
    EXPECT_EQ(read(val), QByteArray("\x34\x31\x0D\x0A\x34\x33\x0D\x0A"));
    EXPECT_EQ(read(prime), QByteArray("41\r\n...\r\n"));
    EXPECT_EQ(read(indice), QByteArray("0\r\n...\r\n"));
    EXPECT_EQ(outcome.addedLines,
              QStringList({exportTitle(), val, fileRule(), prime, fileRule(), indice, fileRule()}));
    EXPECT_EQ(fileRule(), QString(35, u'-'));
    EXPECT_EQ(outcome.successMessage, QStringLiteral("تم تصدير البيانات إلى ملفات نصية بنجاح..."));
}

TEST_F(ResultFiles, EmptyColumnsGiveEmptyFilesAndEachNameTakesTheDateOfItsMoment)
{
    ExportRequest request = exportRequest();
    request.memoValText.clear();
    request.memoPrimeText.clear();
    request.memoIndicePrimeText.clear();
    QDate day = kDay; // the date moves on by one day each time a name is formed
    request.today = [&day] { return (day = day.addDays(1)).addDays(-1); };
    const ExportOutcome outcome = exportResults(request);
    ASSERT_FALSE(outcome.failure);
    EXPECT_EQ(outcome.writtenFiles,
              QStringList({out(QStringLiteral("2021-09-27_MemoVal_0.txt")),
                           out(QStringLiteral("2021-09-28_MemoPrime_0.txt")),
                           out(QStringLiteral("2021-09-29_MemoIndicePrime_0.txt"))}));
    for (const QString& path : outcome.writtenFiles)
        EXPECT_EQ(read(path), QByteArray()) << path.toStdString();
}

TEST_F(ResultFiles, NotesFileHoldsTheBoxWithItsTitleLineAfterTheMark)
{
    struct Case {
        QString memoLog;
        QByteArray text;
    };
    const QByteArray title = saveLogTitle().toUtf8();
    const Case cases[] = {
        {QString(), title + "\r\n"},
        {QStringLiteral("a\r\n"), "a\r\n" + title + "\r\n"},
        // The user's typed last line had no line break: the title follows a break and ends the file.
        {QStringLiteral("typed"), "typed\r\n" + title},
    };
    for (const Case& c : cases) {
        const ExportOutcome outcome = saveLog(saveRequest(c.memoLog));
        ASSERT_FALSE(outcome.failure);
        const QString path = out(QStringLiteral("2021-09-27_MemoLog.txt"));
        EXPECT_EQ(read(path), "\xEF\xBB\xBF" + c.text) << c.memoLog.toStdString();
        EXPECT_EQ(outcome.addedLines, QStringList({saveLogTitle(), path, fileRule()}));
        EXPECT_EQ(outcome.successMessage, QStringLiteral("تم حفظ الملاحظات إلى ملف نصي بنجاح..."));
    }
}

// The second save of the day replaces the first, and holds the lines the first one added.
TEST_F(ResultFiles, SavingTwiceKeepsTheFirstSavesLinesInTheSecondFile)
{
    QString memoLog;
    for (int save = 0; save < 2; ++save) {
        const ExportOutcome outcome = saveLog(saveRequest(memoLog));
        ASSERT_FALSE(outcome.failure);
        for (const QString& line : outcome.addedLines)
            appendBoxLine(memoLog, line);
    }
    const QString path = out(QStringLiteral("2021-09-27_MemoLog.txt"));
    const QString expected = boxTextOfLines({saveLogTitle(), path, fileRule(), saveLogTitle()});
    EXPECT_EQ(read(path), "\xEF\xBB\xBF" + expected.toUtf8());
    EXPECT_EQ(QDir(out(QString())).entryList(QDir::Files),
              QStringList(QStringLiteral("2021-09-27_MemoLog.txt")));
}

TEST_F(ResultFiles, MissingFolderFailsOnTheFirstFileLeavingOnlyTheTitle)
{
    ASSERT_TRUE(QDir(out(QString())).removeRecursively());
    const ExportOutcome exported = exportResults(exportRequest());
    EXPECT_EQ(exported.addedLines, QStringList(exportTitle()));
    EXPECT_TRUE(exported.successMessage.isEmpty());
    EXPECT_EQ(
        failureMessage(exported),
        QStringLiteral("Impossible de créer le fichier \"%1\". Le chemin d'accès spécifié est introuvable")
            .arg(out(QStringLiteral("2021-09-27_MemoVal_0.txt"))));
    const ExportOutcome saved = saveLog(saveRequest(QString()));
    EXPECT_EQ(saved.addedLines, QStringList(saveLogTitle()));
    EXPECT_TRUE(failureMessage(saved).startsWith(QStringLiteral("Impossible de créer le fichier \"%1\". ")
                                                     .arg(out(QStringLiteral("2021-09-27_MemoLog.txt")))));
    EXPECT_FALSE(QDir(out(QString())).exists()) << "the folder is never created";
}

TEST_F(ResultFiles, ReadOnlyFileStopsTheExportAndStaysAsItWas)
{
    const QString prime = out(QStringLiteral("2021-09-27_MemoPrime_0.txt"));
    {
        QFile old(prime);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    ASSERT_TRUE(QFile::setPermissions(prime, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const ExportOutcome outcome = exportResults(exportRequest());
    const QString val = out(QStringLiteral("2021-09-27_MemoVal_0.txt"));
    EXPECT_EQ(outcome.addedLines, QStringList({exportTitle(), val, fileRule()}));
    EXPECT_EQ(failureMessage(outcome),
              QStringLiteral("Impossible de créer le fichier \"%1\". Accès refusé").arg(prime));
    EXPECT_EQ(read(prime), QByteArray("old\r\n"));
    EXPECT_EQ(read(val), QByteArray("41\r\n43\r\n")) << "the file before the failure stays written";
    EXPECT_FALSE(QFile::exists(out(QStringLiteral("2021-09-27_MemoIndicePrime_0.txt"))));
}

// A write error raised by the file layer on the second file: the first stays, the third is never tried.
TEST_F(ResultFiles, WriteErrorStopsAtTheFailingFile)
{
    ExportRequest request = exportRequest();
    QStringList attempted;
    request.replaceFile = [&attempted](const QString& path, const QByteArray&) {
        attempted << path;
        if (attempted.size() == 2)
            throw WriteError();
    };
    const ExportOutcome outcome = exportResults(request);
    EXPECT_EQ(failureMessage(outcome), QStringLiteral("Erreur d'écriture dans le flux"));
    EXPECT_EQ(attempted.size(), 2);
    EXPECT_EQ(outcome.addedLines, QStringList({exportTitle(), attempted[0], fileRule()}));
    EXPECT_TRUE(outcome.successMessage.isEmpty());
}

// An installed program saves into a folder of the user's documents that the first save makes.
TEST_F(ResultFiles, FolderMadeOnFirstSaveWhenAsked)
{
    const QString folder = programFolder() + QStringLiteral("Documents/Qimtara/");
    ExportRequest request = exportRequest();
    request.outputFolder = folder;
    request.createFolder = true;
    const ExportOutcome exported = exportResults(request);
    ASSERT_FALSE(exported.failure) << failureMessage(exported).toStdString();
    EXPECT_EQ(exported.writtenFiles.first(), folder + QStringLiteral("2021-09-27_MemoVal_0.txt"));
    EXPECT_EQ(read(exported.writtenFiles.first()), QByteArray("41\r\n43\r\n"));

    SaveLogRequest save = saveRequest(QString());
    save.outputFolder = folder;
    save.createFolder = true;
    const ExportOutcome saved = saveLog(save);
    ASSERT_FALSE(saved.failure) << failureMessage(saved).toStdString();
    EXPECT_EQ(saved.writtenFiles, QStringList(folder + QStringLiteral("2021-09-27_MemoLog.txt")));
}

// A folder that cannot be made (a file stands where a folder should be): the file-creation error
// names that folder, nothing is written and only the title line reaches the notes.
TEST_F(ResultFiles, FolderThatCannotBeMadeStopsBeforeAnyFile)
{
    {
        QFile blocker(programFolder() + QStringLiteral("Documents"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    ExportRequest request = exportRequest();
    request.outputFolder = programFolder() + QStringLiteral("Documents/Qimtara/");
    request.createFolder = true;
    const ExportOutcome exported = exportResults(request);
    EXPECT_EQ(failureMessage(exported),
              QStringLiteral("Impossible de créer le fichier \"%1Documents\". Le chemin d'accès spécifié est "
                             "introuvable")
                  .arg(programFolder()));
    EXPECT_EQ(exported.addedLines, QStringList(exportTitle()));
    EXPECT_TRUE(exported.writtenFiles.isEmpty());

    SaveLogRequest save = saveRequest(QString());
    save.outputFolder = request.outputFolder;
    save.createFolder = true;
    const ExportOutcome saved = saveLog(save);
    EXPECT_EQ(saved.addedLines, QStringList(saveLogTitle()));
    EXPECT_TRUE(failureMessage(saved).startsWith(QStringLiteral("Impossible de créer le fichier")));
}

// Without a usable home the output folder is relative ("Documents/Qimtara/", or below a relative
// HOME): a save there fails naming the folder and writes nothing, not even below the current
// folder where that relative path would land.
TEST_F(ResultFiles, RelativeOutputFolderIsRefused)
{
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(programFolder()));
    for (const QString& folder :
         {QStringLiteral("Documents/Qimtara/"), QStringLiteral("home/Documents/Qimtara/")}) {
        SCOPED_TRACE(folder.toStdString());
        ExportRequest request = exportRequest();
        request.outputFolder = folder;
        request.createFolder = true;
        const ExportOutcome exported = exportResults(request);
        EXPECT_EQ(failureMessage(exported),
                  QStringLiteral(
                      "Impossible de créer le fichier \"%1\". Le chemin d'accès spécifié est introuvable")
                      .arg(QDir::cleanPath(folder)));
        EXPECT_EQ(exported.addedLines, QStringList(exportTitle()));

        SaveLogRequest save = saveRequest(QString());
        save.outputFolder = folder;
        save.createFolder = false; // refused even when the folder is not to be made
        const ExportOutcome saved = saveLog(save);
        EXPECT_EQ(saved.addedLines, QStringList(saveLogTitle()));
        EXPECT_TRUE(saved.writtenFiles.isEmpty());
        ASSERT_TRUE(saved.failure);
        try {
            std::rethrow_exception(saved.failure);
        } catch (const FileCreateError& error) {
            EXPECT_EQ(error.path(), QDir::cleanPath(folder));
        }
    }
    QDir::setCurrent(current);
    EXPECT_EQ(QDir(programFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList(QStringLiteral("Data")));
}
