// Program folder, data locations, application title and the locale's decimal separator.
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qimtara {
namespace {

QString executablePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // Before the application object exists the kernel still knows where we run from.
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

QString withSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString& folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

void overrideProgramFolder(const QString& folder) { folderOverride() = folder; }

QString programFolder()
{
    return withSlash(folderOverride().isEmpty() ? QFileInfo(executablePath()).absolutePath()
                                                : folderOverride());
}

namespace {

// A folder named by an environment variable, cleaned, or empty: the XDG rules make a relative path
// in these variables invalid, to be ignored like an unset one.
QString absoluteFolderFrom(const char* variable)
{
    const QString folder = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(folder) ? QDir::cleanPath(folder) : QString();
}

// The user's data folder, or empty when neither XDG_DATA_HOME nor HOME gives an absolute one.
QString userDataFolder()
{
    QString dataHome = absoluteFolderFrom("XDG_DATA_HOME");
    if (!dataHome.isEmpty())
        return dataHome;
    const QString home = absoluteFolderFrom("HOME");
    return home.isEmpty() ? QString() : home + QStringLiteral("/.local/share");
}

// The user's documents folder. Without a usable home it stays relative ("Documents", or below the
// relative HOME given), which names it in the creation error and is never created or written.
QString documentsFolder()
{
    if (absoluteFolderFrom("HOME").isEmpty()) {
        const QString home = qEnvironmentVariable("HOME");
        return home.isEmpty() ? QStringLiteral("Documents")
                              : QDir::cleanPath(home + QStringLiteral("/Documents"));
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir::isAbsolutePath(documents) ? documents
                                           : absoluteFolderFrom("HOME") + QStringLiteral("/Documents");
}

} // namespace

DataLocations dataLocationsFor(const QString& programFolder)
{
    const QString folder = withSlash(programFolder);
    if (QFileInfo(folder + QStringLiteral("Data")).isDir())
        return {true, {folder + QStringLiteral("Data/Dat/")}, folder + QStringLiteral("Data/Out/"), false};
    const QString installed = QDir::cleanPath(folder + QStringLiteral(QIMTARA_SHARE_FROM_BIN));
    QStringList tableFolders{installed + QStringLiteral("/Data/Dat/")};
    if (const QString userData = userDataFolder(); !userData.isEmpty())
        tableFolders.prepend(userData + QStringLiteral("/qimtara/Data/Dat/"));
    return {false, tableFolders, withSlash(documentsFolder()) + QStringLiteral("Qimtara/"), true};
}

DataLocations dataLocations() { return dataLocationsFor(programFolder()); }

QString applicationTitleFromPath(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString applicationTitle() { return applicationTitleFromPath(executablePath()); }

} // namespace qimtara
