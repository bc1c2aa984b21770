// The platform's own message texts, in one place, exactly as the user reads them.
#pragma once

#include <QString>

namespace qimtara::messages {

QString invalidInteger(const QString& text); // '%s' n'est pas une valeur entière correcte
QString invalidFloat(const QString& text); // '%s' n'est pas une valeur en virgule flottante correcte
QString zeroDivide(); // Division par zéro en virgule flottante
QString invalidOperation(); // Opération en virgule flottante incorrecte
QString overflow(); // Débordement en virgule flottante
QString cannotCreateFile(const QString& path, const QString& reason);
QString cannotOpenFile(const QString& path, const QString& reason);
QString writeError(); // Erreur d'écriture dans le flux
QString listIndexOutOfBounds(long long index); // Index de liste hors limites (%d)
// Said at start-up when no installed font can show Arabic: in French, which any font can show.
QString noArabicFont();
QString outOfMemory(); // Mémoire insuffisante

// The operating system's description of an errno value, in the platform's language.
QString systemErrorText(int errorNumber);
// The reason given for a FIFO, socket or device where a file is expected.
QString notRegularFile(); // Le fichier spécifié n'est pas un fichier ordinaire

} // namespace qimtara::messages
