// Where the program's files live: beside the running executable or where it was installed, never
// the current folder.
#pragma once

#include <QString>
#include <QStringList>

namespace qimtara {

// The folder of the running executable, ending with "/".
QString programFolder();

// Makes programFolder() answer another folder (tests run the window over a folder of their own);
// an empty text restores the executable's folder.
void overrideProgramFolder(const QString& folder);

// Where the reference tables are read and the result and notes files written. A program with a
// Data folder beside it is portable: Data/Dat and Data/Out there, Data/Out never created. Any
// other program is installed: each table file is read from the user's data folder when it holds
// a file of that name, otherwise from the installed share folder; saved files go to Qimtara/ in
// the user's documents folder, created on the first save. An installed program never writes
// below its installation prefix. XDG_DATA_HOME and HOME count only when absolute; without a usable
// home the user's data folder is left out and the output folder stays relative, so that a save
// fails naming it instead of writing below the current folder or the root.
struct DataLocations {
    bool portable = true;
    QStringList tableFolders; // searched in this order for each file; each ends with "/"
    QString outputFolder; // ends with "/"
    bool createOutputFolder = false;
};

// The locations for a program in the given folder (ending with "/"), under the environment's
// XDG folders.
DataLocations dataLocationsFor(const QString& programFolder);

// The locations of the running program.
DataLocations dataLocations();

// The application title derived from the executable's path: the file name without its folder,
// cut before its first ".", every character after the first in lower case.
QString applicationTitleFromPath(const QString& executablePath);

// The title for the running executable.
QString applicationTitle();

} // namespace qimtara
