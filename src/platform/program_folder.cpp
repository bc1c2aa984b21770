// Program folder, application title and the locale's decimal separator.
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

namespace qimtara {
namespace {

QString executablePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // Before the application object exists the kernel still knows where we run from.
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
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
    QString folder
        = folderOverride().isEmpty() ? QFileInfo(executablePath()).absolutePath() : folderOverride();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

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

QChar localeDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

} // namespace qimtara
