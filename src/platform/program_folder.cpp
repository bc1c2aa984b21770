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

DataLocations dataLocationsFor(const QString& programFolder)
{
    const QString folder = withSlash(programFolder);
    if (QFileInfo(folder + QStringLiteral("Data")).isDir())
        return {true, {folder + QStringLiteral("Data/Dat/")}, folder + QStringLiteral("Data/Out/"), false};
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString installed = QDir::cleanPath(folder + QStringLiteral(QIMTARA_SHARE_FROM_BIN));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return {
        false,
        {withSlash(userData) + QStringLiteral("qimtara/Data/Dat/"), installed + QStringLiteral("/Data/Dat/")},
        withSlash(documents) + QStringLiteral("Qimtara/"),
        true};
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
