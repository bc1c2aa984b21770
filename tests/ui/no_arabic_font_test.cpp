// Start-up on a machine where no installed font can show Arabic: a box says so, in French, before
// the window, which is built all the same. The process sees an empty font configuration.
#include "window_fixture.h"

#include "app/application.h"
#include "app/program.h"
#include "platform/messages.h"

#include <QPushButton>

using namespace qimtara;

class NoArabicFontTest : public QObject {
    Q_OBJECT

private slots:
    void startUpSaysSoInABox();
};

void NoArabicFontTest::startUpSaysSoInABox()
{
    QVERIFY(!ui::canShowArabic());
    ProgramFolderFixture folder;
    std::vector<ShownBox> boxes;
    const auto record = [&boxes](const QString& text, const QString& title) {
        boxes.push_back({text, title});
    };
    ui::setErrorBoxShower(record);
    ui::setMessageShower(record);
    {
        app::Program program;
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes.front().text, messages::noArabicFont());
        QCOMPARE(boxes.front().title, applicationTitle());
        QCOMPARE(program.mainWindow().BtnCalcul->text(), QStringLiteral("حساب قيمة المعادلة"));
    }
    ui::setErrorBoxShower({});
    ui::setMessageShower({});
}

int main(int argc, char* argv[])
{
    // A font configuration that lists no font at all, read when the application starts.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("fonts.conf"));
    const QString noFonts = QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1/none</dir>"
                                           "<cachedir>%1/cache</cachedir></fontconfig>\n");
    if (!writeSetUpFile(config, noFonts.arg(folder.path()).toUtf8()))
        return 1;
    qputenv("FONTCONFIG_FILE", config.toLocal8Bit());
    app::QimtaraApplication application(argc, argv);
    NoArabicFontTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "no_arabic_font_test.moc"
