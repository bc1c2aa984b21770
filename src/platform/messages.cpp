// The platform's French message texts.
#include "platform/messages.h"

#include <cerrno>

namespace qimtara::messages {

QString invalidInteger(const QString& text)
{
    return QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text);
}

QString invalidFloat(const QString& text)
{
    return QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(text);
}

QString zeroDivide() { return QStringLiteral("Division par zéro en virgule flottante"); }

QString invalidOperation() { return QStringLiteral("Opération en virgule flottante incorrecte"); }

QString overflow() { return QStringLiteral("Débordement en virgule flottante"); }

QString cannotCreateFile(const QString& path, const QString& reason)
{
    return QStringLiteral("Impossible de créer le fichier \"%1\". %2").arg(path, reason);
}

QString cannotOpenFile(const QString& path, const QString& reason)
{
    return QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2").arg(path, reason);
}

QString writeError() { return QStringLiteral("Erreur d'écriture dans le flux"); }

QString listIndexOutOfBounds(long long index)
{
    return QStringLiteral("Index de liste hors limites (%1)").arg(index);
}

QString noArabicFont()
{
    return QStringLiteral(
        "Aucune police capable d'afficher l'arabe n'est installée : les textes de la fenêtre "
        "resteraient vides. Installez les paquets fonts-hosny-amiri, fonts-dejavu-core et "
        "fonts-dejavu-extra.");
}

QString outOfMemory() { return QStringLiteral("Mémoire insuffisante"); }

QString systemErrorText(int errorNumber)
{
    // The platform words the causes the way its own system does; the usual ones are listed,
    // anything else falls back to a generic text with the number.
    switch (errorNumber) {
    case ENOENT:
        return QStringLiteral("Le fichier spécifié est introuvable");
    case ENOTDIR:
        return QStringLiteral("Le chemin d'accès spécifié est introuvable");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return QStringLiteral("Accès refusé");
    case ENOSPC:
        return QStringLiteral("Espace insuffisant sur le disque");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Le système ne peut pas ouvrir le fichier");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral(
            "Le processus ne peut pas accéder au fichier car ce fichier est utilisé par un autre processus");
    case ENAMETOOLONG:
        return QStringLiteral("Le nom de fichier ou l'extension est trop long");
    case EDQUOT:
        return QStringLiteral("Espace insuffisant sur le disque");
    case EFBIG:
    case EOVERFLOW:
        return QStringLiteral("La taille du fichier dépasse la limite autorisée");
    case ELOOP:
        return QStringLiteral("Le nom du fichier ne peut pas être résolu par le système");
    case ENOMEM:
        return QStringLiteral("Mémoire insuffisante pour traiter cette commande");
    case EIO:
        return QStringLiteral(
            "La demande n'a pas pu être exécutée en raison d'une erreur de périphérique d'E/S");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("Le système ne trouve pas le périphérique spécifié");
    case EAGAIN:
        return QStringLiteral(
            "Le processus ne peut pas accéder au fichier car un autre processus en a verrouillé une partie");
    case EINVAL:
        return QStringLiteral("Paramètre incorrect");
    case EOPNOTSUPP:
        return QStringLiteral("Cette demande n'est pas prise en charge");
    case ESTALE:
        return QStringLiteral("Le fichier ouvert n'est plus valide");
    case EINTR:
        return QStringLiteral("L'opération d'entrée/sortie a été abandonnée");
    default:
        return QStringLiteral("Erreur système %1").arg(errorNumber);
    }
}

QString notRegularFile() { return QStringLiteral("Le fichier spécifié n'est pas un fichier ordinaire"); }

} // namespace qimtara::messages
