// The box line rule, the error box text rule and the application title rule.
#include "platform/error_text.h"
#include "platform/program_folder.h"
#include "platform/text_box.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace qimtara;

TEST(BoxLines, AddingFollowsTheTextsEnding)
{
    QString text;
    appendBoxLine(text, u"41");
    appendBoxLine(text, u"43");
    EXPECT_EQ(text, QStringLiteral("41\r\n43\r\n"));

    QString typed = QStringLiteral("typed by hand");
    appendBoxLine(typed, u"next");
    EXPECT_EQ(typed, QStringLiteral("typed by hand\r\nnext"));

    EXPECT_EQ(boxTextOfLines({QStringLiteral("41"), QStringLiteral("43")}), QStringLiteral("41\r\n43\r\n"));
    EXPECT_EQ(boxTextOfLines({}), QString());
}

TEST(ErrorBoxText, FullStopOnlyAfterCharactersAboveIt)
{
    EXPECT_EQ(errorBoxText(QStringLiteral("Division par zéro en virgule flottante")),
              QStringLiteral("Division par zéro en virgule flottante."));
    EXPECT_EQ(errorBoxText(QStringLiteral("Index de liste hors limites (-1)")),
              QStringLiteral("Index de liste hors limites (-1)"));
    EXPECT_EQ(errorBoxText(QStringLiteral("'x' n'est pas")), QStringLiteral("'x' n'est pas."));
    EXPECT_EQ(errorBoxText(QStringLiteral("done.")), QStringLiteral("done."));
    EXPECT_EQ(errorBoxText(QStringLiteral("ends with '")), QStringLiteral("ends with '"));
    EXPECT_EQ(errorBoxText(QString()), QString());
}

TEST(ApplicationTitle, FromTheExecutableName)
{
    EXPECT_EQ(applicationTitleFromPath(QStringLiteral("/opt/q/Qimtara")), QStringLiteral("Qimtara"));
    EXPECT_EQ(applicationTitleFromPath(QStringLiteral("/opt/q/QIMTARA.EXE")), QStringLiteral("Qimtara"));
    EXPECT_EQ(applicationTitleFromPath(QStringLiteral("/x/my.prog.exe")), QStringLiteral("my"));
    EXPECT_EQ(applicationTitleFromPath(QStringLiteral("/x/qimtara-cli")), QStringLiteral("qimtara-cli"));
}

TEST(ProgramFolder, IsTheExecutablesWhateverTheCurrentFolder)
{
    const QString before = programFolder();
    const QString current = QDir::currentPath();
    QDir::setCurrent(QDir::rootPath());
    EXPECT_EQ(programFolder(), before);
    QDir::setCurrent(current);
    EXPECT_TRUE(before.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo::exists(before + QStringLiteral("platform_tests")));
}
