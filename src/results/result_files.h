// The export of three result columns and the saving of the notes box, over plain texts: the
// window passes the boxes' texts and gets back the lines to add to MemoLog and the outcome.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

namespace qimtara::results {

using DateSource = std::function<QDate()>; // the local current date unless a test fixes it
using FileReplacer = std::function<void(const QString& path, const QByteArray& bytes)>;

// Makes the output folder and its parents when missing; raises FileCreateError naming the
// folder that could not be made.
void createOutputFolder(const QString& folder);

// "yyyy-MM-dd".
QString dateText(const QDate& date);

// <folder><date>_<boxName>_<sysHarf>.txt and <folder><date>_MemoLog.txt.
QString resultFileName(const QString& folder, const QDate& date, const QString& boxName, qint32 sysHarf);
QString notesFileName(const QString& folder, const QDate& date);

// A result column's bytes: ASCII-compatible (UTF-8), no byte-order mark.
QByteArray resultFileBytes(const QString& boxText);
// The notes file's bytes: EF BB BF, then UTF-8.
QByteArray notesFileBytes(const QString& boxText);

// Texts added to MemoLog and shown in the message boxes.
QString exportTitle(); // تصدير البيانات إلى ملف نصي
QString saveLogTitle(); // حفظ الملاحظات إلى ملف نصي
QString fileRule(); // 35 hyphens
QString exportSucceeded(); // تم تصدير البيانات إلى ملفات نصية بنجاح...
QString saveLogSucceeded(); // تم حفظ الملاحظات إلى ملف نصي بنجاح...

// Box texts as the boxes hold them: each line the program added ends with CR LF.
struct ExportRequest {
    QString outputFolder; // ends with "/"
    QString memoValText;
    QString memoPrimeText;
    QString memoIndicePrimeText;
    qint32 sysHarf = 0;
    DateSource today; // empty: QDate::currentDate
    FileReplacer replaceFile; // empty: replaceFileSafely
    bool createFolder = false; // made before the first file when missing, else never made
};

struct SaveLogRequest {
    QString outputFolder;
    QString memoLogText; // MemoLog's whole text at the click, possibly ending without CR LF
    DateSource today;
    FileReplacer replaceFile;
    bool createFolder = false;
};

// What the window does with it: add addedLines to MemoLog one by one (box line rule), then
// rethrow failure if set, else show successMessage.
struct [[nodiscard]] ExportOutcome {
    QStringList addedLines;
    QString successMessage; // empty when failure is set
    std::exception_ptr failure; // FileCreateError or WriteError; the files before it stay written
    QStringList writtenFiles; // full names, in order
};

ExportOutcome exportResults(const ExportRequest& request);
ExportOutcome saveLog(const SaveLogRequest& request);

} // namespace qimtara::results
