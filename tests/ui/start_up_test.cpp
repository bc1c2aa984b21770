// The program's start-up as the program entry runs it: no box when the fonts are there, the main
// window centred by its outer frame, Qt's own texts in Arabic.
#include "window_fixture.h"

#include "app/application.h"
#include "app/program.h"
#include "ui/help_window.h"

#include "x11_facts.h"

#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

using namespace qimtara;

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithoutABox();
    void mainWindowCentredByItsFrame();
    void editMenusReadArabic();
    void endsWhenItsLastWindowCloses_data();
    void endsWhenItsLastWindowCloses();

private:
    std::unique_ptr<ProgramFolderFixture> m_folder;
    std::vector<ShownBox> m_boxes;
    std::unique_ptr<app::Program> m_program;
};

void StartUpTest::init()
{
    m_folder = std::make_unique<ProgramFolderFixture>();
    const auto record = [this](const QString& text, const QString& title) {
        m_boxes.push_back({text, title});
    };
    ui::setErrorBoxShower(record);
    ui::setMessageShower(record);
    m_program = std::make_unique<app::Program>();
}

void StartUpTest::cleanup()
{
    m_program.reset();
    ui::setErrorBoxShower({});
    ui::setMessageShower({});
    m_boxes.clear();
    m_folder.reset();
}

void StartUpTest::startsWithoutABox()
{
    QVERIFY(ui::canShowArabic());
    m_program->show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_program->mainWindow()));
    QVERIFY(m_boxes.empty());
    QCOMPARE(m_program->mainWindow().windowTitle(), ui::windowTitleText());
}

void StartUpTest::mainWindowCentredByItsFrame()
{
    ui::TFQimtara& window = m_program->mainWindow();
    m_program->show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect desktop = window.screen()->availableGeometry();
    // On X11 the frame is the window manager's, read from the X server: the client area's place
    // grown by the frame extents the manager gives it.
    const auto frame
        = [&window] { return onX11() ? x11FrameGeometry(window.winId()) : window.frameGeometry(); };
    if (onX11()) {
        QTRY_VERIFY(!frame().isNull());
        QVERIFY2(frame().height() > window.height(), "the window manager put a title bar on it");
    }
    QTRY_VERIFY2((frame().center() - desktop.center()).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                .arg(frame().x())
                                .arg(frame().y())
                                .arg(frame().width())
                                .arg(frame().height())
                                .arg(desktop.width())
                                .arg(desktop.height())));
}

void StartUpTest::editMenusReadArabic()
{
    // Reference: Qt's own Arabic translations (qt6-translations-l10n) of the edit menu's items.
    QLineEdit edit(QStringLiteral("41"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    int items = 0;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        ++items;
        const bool arabic = std::any_of(action->text().cbegin(), action->text().cend(),
                                        [](QChar c) { return c.script() == QChar::Script_Arabic; });
        QVERIFY2(arabic, qPrintable(action->text()));
    }
    QVERIFY(items >= 5); // undo, redo, cut, copy, paste, delete, select all
}

void StartUpTest::endsWhenItsLastWindowCloses_data()
{
    QTest::addColumn<bool>("helpShown");
    QTest::newRow("main window alone") << false;
    QTest::newRow("help window shown") << true; // it belongs to the main window: it keeps nothing alive
}

void StartUpTest::endsWhenItsLastWindowCloses()
{
    QFETCH(bool, helpShown);
    ui::TFQimtara& window = m_program->mainWindow();
    m_program->show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (helpShown) {
        window.N2->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(window.helpWindow()));
    }
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    // The close box, from inside the event loop the program runs: the loop has to end by itself.
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    bool loopLeftByTheGuard = false;
    QTimer guard; // fails the test instead of hanging it; not a measure of time
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [&loopLeftByTheGuard] {
        loopLeftByTheGuard = true;
        QCoreApplication::exit(1);
    });
    guard.start(60000);
    const int status = QCoreApplication::exec();
    QVERIFY(!loopLeftByTheGuard);
    QCOMPARE(status, 0);
    QCOMPARE(lastClosed.count(), 1);
    QVERIFY(!window.isVisible());
    if (helpShown)
        QVERIFY(!window.helpWindow()->isVisible());
}

int main(int argc, char* argv[])
{
    // A desktop of the usual size, so that the window fits it as it does on a user's screen.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    if (!writeSetUpFile(config,
                        R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, )"
                        R"("height": 1080, "logicalDpi": 96}]})"))
        return 1;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    app::QimtaraApplication application(argc, argv);
    StartUpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "start_up_test.moc"
