// The window of an installed program: no Data folder beside it, so it reads the tables installed
// below its prefix and saves into Qimtara/ in the user's documents folder, made on the first save,
// never below the prefix.
#include "window_fixture.h"

#include "ui/notes_memo.h"

#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>

using namespace qimtara::ui;

namespace {

// Every file below a folder, as paths relative to it.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// A prefix with the program in bin/ and its tables in share/qimtara/Data/Dat, and a home of its own
// whose documents folder is the default one (no user-dirs.dirs).
class InstalledProgram {
public:
    InstalledProgram()
    {
        QDir(m_root.path()).mkpath(QStringLiteral("usr/bin"));
        qimtara::reference::writeMissingTables(prefix() + QStringLiteral("/share/qimtara/Data/Dat"));
        QDir(m_root.path()).mkpath(QStringLiteral("home"));
        for (const auto& [name, value] :
             {std::pair{"HOME", home()}, std::pair{"XDG_CONFIG_HOME", home() + "/.config"},
              std::pair{"XDG_DATA_HOME", home() + "/.local/share"}}) {
            m_saved.push_back({name, qgetenv(name)});
            qputenv(name, QFile::encodeName(value));
        }
        qimtara::overrideProgramFolder(prefix() + QStringLiteral("/bin/"));
    }
    ~InstalledProgram()
    {
        qimtara::overrideProgramFolder(QString());
        for (const auto& [name, value] : m_saved)
            qputenv(name, value);
    }

    QString prefix() const { return m_root.path() + QStringLiteral("/usr"); }
    QString home() const { return m_root.path() + QStringLiteral("/home"); }

private:
    QTemporaryDir m_root;
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

// The window over an installed program, with its boxes captured.
struct InstalledWindow {
    InstalledWindow()
    {
        previousError = setErrorBoxShower([this](const QString& text, const QString&) { errors << text; });
        previousMessage = setMessageShower([this](const QString& text, const QString&) { messages << text; });
        window = std::make_unique<TFQimtara>(state);
    }
    ~InstalledWindow()
    {
        window.reset();
        setErrorBoxShower(std::move(previousError));
        setMessageShower(std::move(previousMessage));
    }

    InstalledProgram program; // before the window: its creation loads the tables
    SharedState state;
    std::unique_ptr<TFQimtara> window;
    QStringList errors;
    QStringList messages;
    ErrorBoxShower previousError;
    MessageShower previousMessage;
};

} // namespace

class InstalledLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }
    void readsInstalledTablesAndSavesInDocuments();
    void documentsFolderThatCannotBeMade();
};

void InstalledLayoutTest::readsInstalledTablesAndSavesInDocuments()
{
    InstalledWindow installed;
    QCOMPARE(installed.errors, QStringList());
    QVERIFY(installed.window->AllahNamesCDS);
    QCOMPARE(installed.window->AllahNamesCDS->state(), qimtara::reference::TableState::Loaded);
    const QStringList installedFiles = filesBelow(installed.program.prefix());

    installed.window->BtnSaveLog->click();
    installed.window->BtnExport->click();
    QCOMPARE(installed.errors, QStringList());
    QCOMPARE(installed.messages.size(), qsizetype(2));
    const QString folder = installed.program.home() + QStringLiteral("/Documents/Qimtara/");
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(filesBelow(folder),
             (QStringList{day + "_MemoIndicePrime_0.txt", day + "_MemoLog.txt", day + "_MemoPrime_0.txt",
                          day + "_MemoVal_0.txt"}));
    // The notes record where the files went.
    QVERIFY(installed.window->MemoLog->boxText().contains(folder + day + QStringLiteral("_MemoLog.txt\r\n")));
    QCOMPARE(filesBelow(installed.program.prefix()), installedFiles);
}

// A file where the documents folder should be: the file-creation error names the folder that
// could not be made, and only the title line reaches the notes.
void InstalledLayoutTest::documentsFolderThatCannotBeMade()
{
    InstalledWindow installed;
    QFile blocker(installed.program.home() + QStringLiteral("/Documents"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    installed.window->BtnExport->click();
    QCOMPARE(installed.errors,
             QStringList(QStringLiteral("Impossible de créer le fichier \"%1/Documents\". Le chemin d'accès "
                                        "spécifié est introuvable.")
                             .arg(installed.program.home())));
    QCOMPARE(installed.window->MemoLog->boxText(), QStringLiteral("تصدير البيانات إلى ملف نصي\r\n"));
    QVERIFY(installed.messages.isEmpty());
}

QTEST_MAIN(InstalledLayoutTest)
#include "installed_layout_test.moc"
