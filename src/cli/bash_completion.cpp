// The bash completion script of qimtara-cli, written from the registered commands: a command's
// options, the values an option offers (its choices, files or folders) and its positional argument.
#include "cli/cli_manual.h"

namespace qimtara::cli {
namespace {

// What bash offers for a value or an argument named this way: choices, files, folders or nothing.
QString completionFor(const QString& valueName)
{
    if (valueName.contains(u'|'))
        return QStringLiteral("COMPREPLY=($(compgen -W '%1' -- \"$cur\"))")
            .arg(valueName.split(u'|').join(u' '));
    if (valueName == QStringLiteral("FILE"))
        return QStringLiteral("compopt -o filenames; COMPREPLY=($(compgen -f -- \"$cur\"))");
    if (valueName == QStringLiteral("FOLDER"))
        return QStringLiteral("compopt -o filenames; COMPREPLY=($(compgen -d -- \"$cur\"))");
    return QStringLiteral(":"); // a number or a text: nothing to offer
}

QString commandCase(const CliCommand& command)
{
    QString valueCases;
    QStringList words{QStringLiteral("--help")};
    QString positional = QStringLiteral(":");
    for (const CliOption& option : command.options) {
        const QString word = optionWord(option);
        if (!word.startsWith(QStringLiteral("--"))) {
            positional = completionFor(word);
            continue;
        }
        words << word;
        if (!optionValue(option).isEmpty())
            valueCases += QStringLiteral("        %1) %2; return ;;\n")
                              .arg(word, completionFor(optionValue(option)));
    }
    QString out = QStringLiteral("    %1)\n").arg(QString::fromUtf8(command.name));
    if (!valueCases.isEmpty())
        out += QStringLiteral("        case $prev in\n") + valueCases + QStringLiteral("        esac\n");
    out += QStringLiteral("        if [[ $cur == -* ]]; then\n"
                          "            COMPREPLY=($(compgen -W '%1' -- \"$cur\"))\n"
                          "        else\n"
                          "            %2\n"
                          "        fi\n"
                          "        ;;\n")
               .arg(words.join(u' '), positional);
    return out;
}

} // namespace

QString bashCompletion()
{
    QStringList names{QStringLiteral("--help"), QStringLiteral("--version")};
    QString cases;
    for (const CliCommand& command : registeredCommands()) {
        names << QString::fromUtf8(command.name);
        cases += commandCase(command);
    }
    return QStringLiteral(
               "# bash completion for qimtara-cli, written by the build from the program's commands.\n"
               "_qimtara_cli()\n"
               "{\n"
               "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
               "    if [[ $COMP_CWORD -eq 1 ]]; then\n"
               "        COMPREPLY=($(compgen -W '%1' -- \"$cur\"))\n"
               "        return\n"
               "    fi\n"
               "    case ${COMP_WORDS[1]} in\n"
               "%2"
               "    esac\n"
               "}\n"
               "complete -F _qimtara_cli qimtara-cli\n")
        .arg(names.join(u' '), cases);
}

} // namespace qimtara::cli
