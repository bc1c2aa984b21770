// Where the program's files live: always beside the running executable, never the current folder.
#pragma once

#include <QString>

namespace qimtara {

// The folder of the running executable, ending with "/".
QString programFolder();

// Makes programFolder() answer another folder (tests run the window over a folder of their own);
// an empty text restores the executable's folder.
void overrideProgramFolder(const QString& folder);

// The application title derived from the executable's path: the file name without its folder,
// cut before its first ".", every character after the first in lower case.
QString applicationTitleFromPath(const QString& executablePath);

// The title for the running executable.
QString applicationTitle();

// The program's decimal separator: the one of the user's locale, never changed by the program.
QChar localeDecimalSeparator();

} // namespace qimtara
