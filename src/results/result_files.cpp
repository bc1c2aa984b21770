// Export and notes saving: names from the date, the lines MemoLog receives, stop at the first failure.
#include "results/result_files.h"

#include "platform/errors.h"
#include "platform/int_text.h"
#include "platform/text_box.h"
#include "results/safe_file.h"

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

} // namespace

QString outputFolder(const QString& programFolder) { return programFolder + QStringLiteral("Data/Out/"); }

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
    const QString folder = outputFolder(request.programFolder);
    const std::pair<QString, const QString*> boxes[] = {
        {QStringLiteral("MemoVal"), &request.memoValText},
        {QStringLiteral("MemoPrime"), &request.memoPrimeText},
        {QStringLiteral("MemoIndicePrime"), &request.memoIndicePrimeText},
    };
    ExportOutcome outcome;
    outcome.addedLines << exportTitle();
    try {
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
        const QString path = notesFileName(outputFolder(request.programFolder), todayFrom(request.today));
        writeOne(outcome, request.replaceFile, path, notesFileBytes(text));
        outcome.successMessage = saveLogSucceeded();
    } catch (const PlatformError&) {
        outcome.failure = std::current_exception();
    }
    return outcome;
}

} // namespace qimtara::results
