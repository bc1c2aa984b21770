// Whether a reader's detail has its English wording: present, unlike the French one, and free of
// French words or accented letters outside the quoted names and values it cites.
#pragma once

#include "reference/cds_error.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace qimtara::reference::test {

inline testing::AssertionResult hasEnglishDetail(const Detail& detail)
{
    const auto failure = [&](const char* why) {
        return testing::AssertionFailure() << why << ": \"" << detail.english.toStdString() << "\" (French \""
                                           << detail.french.toStdString() << "\")";
    };
    if (detail.english.isEmpty())
        return failure("no English detail");
    if (detail.english == detail.french)
        return failure("the English detail is the French one");
    // What the file holds is cited between quotes or as an element's name; Qt's XML errors cite it
    // after a colon, in its own (English) words.
    QString own = detail.english;
    own.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|<[^>]*>|malformed XML: .*")));
    for (const QChar c : own) {
        if (c.unicode() > 0x7F)
            return failure("a letter outside ASCII");
    }
    static const QSet<QString> kFrench{
        "de",         "du",        "des",       "le",       "la",      "les",     "un",        "une",
        "l",          "d",         "n",         "qu",       "au",      "plus",    "non",       "pris",
        "en",         "charge",    "octet",     "octets",   "fichier", "ligne",   "lignes",    "champ",
        "champs",     "valeur",    "attendu",   "mal",      "journal", "taille",  "nom",       "vide",
        "sans",       "pas",       "ce",        "est",      "sur",     "niveaux", "colonne",   "colonnes",
        "reste",      "que",       "il",        "pendant",  "sa",      "lecture", "incorrect", "incorrecte",
        "inattendue", "annoncées", "imbriquée", "paramètre"};
    for (const QString& word :
         own.toLower().split(QRegularExpression(QStringLiteral("[^a-z]+")), Qt::SkipEmptyParts)) {
        if (kFrench.contains(word))
            return failure("a French word");
    }
    return testing::AssertionSuccess();
}

} // namespace qimtara::reference::test
