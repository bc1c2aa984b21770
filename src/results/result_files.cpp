// Export and notes saving: names from the date, the lines MemoLog receives, stop at the first failure.
#include "results/result_files.h"

#include "platform/errors.h"
#include "platform/int_text.h"
#include "platform/text_box.h"
#include "results/safe_file.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace qimtara::results {
namespace {

QDate todayFrom(const DateSource& source) { return source ? source() : QDate::currentDate(); }

void replaceWith(const FileReplacer& replacer, const QString& path, const QByteArray& bytes)
{
    if (replacer)
        replacer(path, bytes);
    else
        replaceFileSafely(path, bytes);
}

// Writes one file, then records its name and the rule; a failure leaves the outcome as it was.
void writeOne(ExportOutcome& outcome, const FileReplacer& replacer, const QString& path,
              const QByteArray& bytes)
{
    replaceWith(replacer, path, bytes);
    outcome.writtenFiles << path;
    outcome.addedLines << path << fileRule();
}

// A relative output folder comes from a home that is missing or relative: writing there would put
// the files below whatever folder the program runs in, so the save fails naming the folder.
void refuseRelativeFolder(const QString& folder)
{
    if (!QDir::isAbsolutePath(folder))
        throw FileCreateError(QDir::cleanPath(folder), ENOTDIR);
}

// The folder ready for the files: absolute, and made when asked.
void prepareFolder(const QString& folder, bool create)
{
    refuseRelativeFolder(folder);
    if (create)
        createOutputFolder(folder);
}

} // namespace

void createOutputFolder(const QString& folder)
{
    // Each missing level in turn, so that the failure names the folder that could not be made
    // with the system's own reason.
    refuseRelativeFolder(folder);
    const QString path = QDir::cleanPath(folder);
    QString made;
    for (const QString& part : path.split(u'/')) {
        made += part.isEmpty() && made.isEmpty() ? QStringLiteral("/") : part + u'/';
        if (part.isEmpty())
            continue;
        const QByteArray name = QFile::encodeName(made);
        if (::mkdir(name.constData(), 0777) == 0 || errno == EEXIST) {
            struct stat info { };
            if (::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode))
                continue;
            errno = ENOTDIR;
        }
        throw FileCreateError(made.chopped(1), errno);
    }
}

QString dateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString resultFileName(const QString& folder, const QDate& date, const QString& boxName, qint32 sysHarf)
{
    return folder + dateText(date) + u'_' + boxName + u'_' + IntToStr(sysHarf) + QStringLiteral(".txt");
}

QString notesFileName(const QString& folder, const QDate& date)
{
    return folder + dateText(date) + QStringLiteral("_MemoLog.txt");
}

QByteArray resultFileBytes(const QString& boxText) { return boxText.toUtf8(); }

QByteArray notesFileBytes(const QString& boxText) { return QByteArray("\xEF\xBB\xBF") + boxText.toUtf8(); }

QString exportTitle() { return QStringLiteral("تصدير البيانات إلى ملف نصي"); }
QString saveLogTitle() { return QStringLiteral("حفظ الملاحظات إلى ملف نصي"); }
QString fileRule() { return QString(35, u'-'); }
QString exportSucceeded() { return QStringLiteral("تم تصدير البيانات إلى ملفات نصية بنجاح..."); }
QString saveLogSucceeded() { return QStringLiteral("تم حفظ الملاحظات إلى ملف نصي بنجاح..."); }

ExportOutcome exportResults(const ExportRequest& request)
{
    const QString& folder = request.outputFolder;
    const std::pair<QString, const QString*> boxes[] = {
        {QStringLiteral("MemoVal"), &request.memoValText},
        {QStringLiteral("MemoPrime"), &request.memoPrimeText},
        {QStringLiteral("MemoIndicePrime"), &request.memoIndicePrimeText},
    };
    ExportOutcome outcome;
    outcome.addedLines << exportTitle();
    try {
        prepareFolder(folder, request.createFolder);
        for (const auto& [name, text] : boxes) {
            const QString path = resultFileName(folder, todayFrom(request.today), name, request.sysHarf);
            writeOne(outcome, request.replaceFile, path, resultFileBytes(*text));
        }
        outcome.successMessage = exportSucceeded();
    } catch (const PlatformError&) {
        outcome.failure = std::current_exception();
    }
    return outcome;
}

ExportOutcome saveLog(const SaveLogRequest& request)
{
    ExportOutcome outcome;
    outcome.addedLines << saveLogTitle();
    // The file holds the box as it reads once the title line is added, not the lines after it.
    QString text = request.memoLogText;
    appendBoxLine(text, saveLogTitle());
    try {
        prepareFolder(request.outputFolder, request.createFolder);
        const QString path = notesFileName(request.outputFolder, todayFrom(request.today));
        writeOne(outcome, request.replaceFile, path, notesFileBytes(text));
        outcome.successMessage = saveLogSucceeded();
    } catch (const PlatformError&) {
        outcome.failure = std::current_exception();
    }
    return outcome;
}

} // namespace qimtara::results
