// Export, notes saving and the progression search through the window: the file names (date and
// suffix after radio changes and activation), the bytes written, the lines the notes box
// receives, the boxes shown, a missing output folder, and the notes box the search replaces.
#include "window_fixture.h"

#include "ui/help_window.h"
#include "ui/notes_memo.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>

using namespace qimtara::ui;

namespace {

const QString kExportTitle = QStringLiteral("تصدير البيانات إلى ملف نصي");
const QString kSaveTitle = QStringLiteral("حفظ الملاحظات إلى ملف نصي");
const QString kExportDone = QStringLiteral("تم تصدير البيانات إلى ملفات نصية بنجاح...");
const QString kSaveDone = QStringLiteral("تم حفظ الملاحظات إلى ملف نصي بنجاح...");
const QString kRule = QString(35, u'-');
const QByteArray kBom("\xEF\xBB\xBF");

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The notes box's lines; a final line break opens no line.
QStringList notesLines(const NotesMemo* memo)
{
    QStringList lines = memo->boxText().split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class ResultsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>();
        m_date = QDate::currentDate();
    }
    void cleanup()
    {
        // The names carry the date of the click: a test that ran over midnight proves nothing.
        if (QDate::currentDate() != m_date)
            qWarning("the date changed during the test");
        m_fixture.reset();
    }

    void namesFollowSysHarfAndActivation();
    void exportedBytes_data();
    void exportedBytes();
    void notesFile_data();
    void notesFile();
    void savingTwiceKeepsTheFirstNameInTheFile();
    void missingOutputFolder_data();
    void missingOutputFolder();
    void progressionSearchReplacesTheNotes();

private:
    TFQimtara& w() { return m_fixture->w(); }
    QString out() const { return m_fixture->folder.outFolder(); }
    QString dated(const QString& rest) const
    {
        return out() + m_date.toString(QStringLiteral("yyyy-MM-dd")) + rest;
    }
    QStringList exportLines(int suffix) const
    {
        QStringList lines{kExportTitle};
        for (const char* box : {"MemoVal", "MemoPrime", "MemoIndicePrime"})
            lines << dated(QStringLiteral("_%1_%2.txt").arg(QLatin1String(box)).arg(suffix)) << kRule;
        return lines;
    }
    void run(const QString& n, const QString& m)
    {
        w().Editn->setText(n);
        w().Editm->setText(m);
        w().BtnCalcul->click();
    }
    // As the user's click on a window: it becomes the focus window once it is on screen.
    static bool activate(QWidget* window) { return activateAsTheUserDoes(window); }

    std::unique_ptr<WindowFixture> m_fixture;
    QDate m_date;
};

void ResultsWindowTest::namesFollowSysHarfAndActivation()
{
    QVERIFY(m_fixture->showActive());
    const auto exportWith = [this](int suffix) {
        const qsizetype before = notesLines(w().MemoLog).size();
        w().BtnExport->click();
        QCOMPARE(notesLines(w().MemoLog).mid(before), exportLines(suffix));
        for (const char* box : {"MemoVal", "MemoPrime", "MemoIndicePrime"})
            QVERIFY(QFile::exists(dated(QStringLiteral("_%1_%2.txt").arg(QLatin1String(box)).arg(suffix))));
    };
    exportWith(0);
    QTest::mouseClick(w().RadioGroup1Items->button(1), Qt::LeftButton);
    exportWith(1);
    // Back from the help window: the suffix is 0 again while the group still shows its item.
    w().N2->trigger();
    QVERIFY(activate(w().helpWindow()));
    QVERIFY(activate(&w()));
    QCOMPARE(w().radioIndex(), 1);
    exportWith(0);
    QTest::mouseClick(w().RadioGroup1Items->button(2), Qt::LeftButton);
    exportWith(2);
    // The notes file carries no suffix.
    w().BtnSaveLog->click();
    QCOMPARE(notesLines(w().MemoLog).mid(28),
             (QStringList{kSaveTitle, dated(QStringLiteral("_MemoLog.txt")), kRule}));
    QCOMPARE(m_fixture->messages.size(), size_t(5));
    QVERIFY(m_fixture->errors.empty());
}

void ResultsWindowTest::exportedBytes_data()
{
    QTest::addColumn<QString>("n"); // empty: no run before the export
    QTest::addColumn<QString>("m");
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<QByteArray>("primes");
    QTest::addColumn<QByteArray>("indices");

    QTest::newRow("before any run") << QString() << QString() << QByteArray() << QByteArray() << QByteArray();
    // n(n+1)+41: 41 and 43, both prime.
    QTest::newRow("n 0 to 1") << "0"
                              << "1" << QByteArray("\x34\x31\x0D\x0A\x34\x33\x0D\x0A")
                              << QByteArray("41\r\n43\r\n") << QByteArray("0\r\n1\r\n");
    // 1601 is prime, 1681 = 41 x 41 is not.
    QTest::newRow("n 39 to 40") << "39"
                                << "40" << QByteArray("1601\r\n1681\r\n") << QByteArray("1601\r\n...\r\n")
                                << QByteArray("39\r\n...\r\n");
}

void ResultsWindowTest::exportedBytes()
{
    QFETCH(QString, n);
    QFETCH(QString, m);
    QFETCH(QByteArray, values);
    QFETCH(QByteArray, primes);
    QFETCH(QByteArray, indices);

    if (!n.isEmpty())
        run(n, m);
    const QStringList before = notesLines(w().MemoLog);
    w().BtnExport->click();
    QCOMPARE(fileBytes(dated(QStringLiteral("_MemoVal_0.txt"))), values);
    QCOMPARE(fileBytes(dated(QStringLiteral("_MemoPrime_0.txt"))), primes);
    QCOMPARE(fileBytes(dated(QStringLiteral("_MemoIndicePrime_0.txt"))), indices);
    QCOMPARE(notesLines(w().MemoLog), before + exportLines(0));
    QCOMPARE(m_fixture->messages.size(), size_t(1));
    QCOMPARE(m_fixture->messages.front().text, kExportDone);
    QVERIFY(m_fixture->errors.empty());
}

void ResultsWindowTest::notesFile_data()
{
    QTest::addColumn<QString>("typed"); // typed into the notes box first
    QTest::addColumn<bool>("runFirst"); // a run's summary in the box first
    QTest::addColumn<QString>("fileText");

    const QString title = kSaveTitle + QStringLiteral("\r\n");
    QTest::newRow("empty box") << QString() << false << title;
    // The summary of the run over n 0 to 1: 41 and 43, both prime.
    const QStringList afterRun{" n = 0 قيمة",
                               " k = 1 قيمة",
                               " رمز k = +",
                               " P = 41 قيمة",
                               " رمز p = +",
                               " m = 1 قيمة",
                               kRule,
                               " أكبر عدد للأعداد الأولية المتتالية = 2",
                               "عدد الأعداد الأولية = 2",
                               "نسبة الأعداد الأولية = 100%",
                               QString(35, u'='),
                               kSaveTitle};
    QTest::newRow("after a run") << QString() << true
                                 << afterRun.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // Without a final line break the title goes after one, and the file ends without one.
    QTest::newRow("typed note") << QStringLiteral("ab") << false << QStringLiteral("ab\r\n") + kSaveTitle;
    QTest::newRow("typed lines") << QStringLiteral("a\nb\n") << false << QStringLiteral("a\r\nb\r\n") + title;
}

void ResultsWindowTest::notesFile()
{
    QFETCH(QString, typed);
    QFETCH(bool, runFirst);
    QFETCH(QString, fileText);

    QVERIFY(m_fixture->showActive());
    if (runFirst)
        run(QStringLiteral("0"), QStringLiteral("1"));
    w().MemoLog->setFocus();
    w().MemoLog->moveCursor(QTextCursor::End);
    const QStringList typedLines = typed.split(u'\n');
    for (qsizetype line = 0; line < typedLines.size(); ++line) {
        if (line > 0)
            QTest::keyClick(w().MemoLog, Qt::Key_Return);
        QTest::keyClicks(w().MemoLog, typedLines[line]);
    }
    w().BtnSaveLog->click();

    const QString path = dated(QStringLiteral("_MemoLog.txt"));
    const QString crlf = QStringLiteral("\r\n");
    QCOMPARE(fileBytes(path), kBom + fileText.toUtf8());
    // The name and the rule follow in the box only, by the same line rule.
    QCOMPARE(w().MemoLog->boxText(),
             fileText.endsWith(crlf) ? fileText + path + crlf + kRule + crlf
                                     : fileText + crlf + path + crlf + kRule);
    QCOMPARE(m_fixture->messages.size(), size_t(1));
    QCOMPARE(m_fixture->messages.front().text, kSaveDone);
}

void ResultsWindowTest::savingTwiceKeepsTheFirstNameInTheFile()
{
    w().BtnSaveLog->click();
    w().BtnSaveLog->click();
    const QString path = dated(QStringLiteral("_MemoLog.txt"));
    const QString firstSave = kSaveTitle + QStringLiteral("\r\n") + path + QStringLiteral("\r\n") + kRule
        + QStringLiteral("\r\n");
    QCOMPARE(fileBytes(path), kBom + (firstSave + kSaveTitle + QStringLiteral("\r\n")).toUtf8());
    QCOMPARE(QDir(out()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

void ResultsWindowTest::missingOutputFolder_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title"); // the only line added to the notes box
    QTest::addColumn<QString>("file"); // the file the error box names

    QTest::newRow("export") << "BtnExport" << kExportTitle << "_MemoVal_0.txt";
    QTest::newRow("notes") << "BtnSaveLog" << kSaveTitle << "_MemoLog.txt";
}

void ResultsWindowTest::missingOutputFolder()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, file);

    run(QStringLiteral("0"), QStringLiteral("3"));
    QVERIFY(QDir(out()).removeRecursively());
    const QStringList before = notesLines(w().MemoLog);
    w().findChild<QPushButton*>(button)->click();

    QCOMPARE(m_fixture->errors.size(), size_t(1));
    QCOMPARE(m_fixture->errors.front().text,
             QStringLiteral("Impossible de créer le fichier \"%1\". Le chemin d'accès "
                            "spécifié est introuvable.")
                 .arg(dated(file)));
    QCOMPARE(notesLines(w().MemoLog), before + QStringList{title});
    QVERIFY(m_fixture->messages.empty());
    QVERIFY(!QDir(out()).exists()); // never created by the program
}

void ResultsWindowTest::progressionSearchReplacesTheNotes()
{
    run(QStringLiteral("0"), QStringLiteral("3")); // a summary the search replaces
    w().BtnPrimeDistance->click();
    const QStringList lines = notesLines(w().MemoLog);
    // Title, 49 hyphens, then a base line and a term line for each run of equal gaps among the
    // primes from 3 on. Reference: the runs counted over the search core's first 10,936 primes.
    const QStringList primes = firstPrimes(10936);
    int runs = 1;
    for (qsizetype i = 3; i < primes.size(); ++i)
        runs += primes[i].toInt() - primes[i - 1].toInt() != primes[i - 1].toInt() - primes[i - 2].toInt();
    QCOMPARE(runs, 10444);
    QCOMPARE(lines.size(), 2 + 2 * runs);
    const QString title = QStringLiteral("بحث عن متتالية حسابية لمجموعة من الأعداد الأولية: ");
    const QString rule(49, u'-');
    // The primes 3, 5, 7, 11, 13 and, at the end, 115741, 115751, 115757, 115763 (by trial division).
    QCOMPARE(
        lines.mid(0, 8),
        (QStringList{title, rule, "الأساس = 2", "3, 5, 7", "الأساس = 4", "7, 11", "الأساس = 2", "11, 13"}));
    QCOMPARE(lines.mid(lines.size() - 4),
             (QStringList{"الأساس = 10", "115741, 115751", "الأساس = 6", "115751, 115757, 115763"}));
    QVERIFY(!w().MemoLog->boxText().contains(QStringLiteral(" n = ")));
    QVERIFY(m_fixture->errors.empty() && m_fixture->messages.empty());

    // After the clear button the table box is empty: the title and the hyphens only.
    w().btnClear->click();
    w().BtnPrimeDistance->click();
    QCOMPARE(w().MemoLog->boxText(), title + QStringLiteral("\r\n") + rule + QStringLiteral("\r\n"));
    QCOMPARE(w().MemoListPrime->count(), qsizetype(0));
}

QTEST_MAIN(ResultsWindowTest)
#include "results_window_test.moc"
