// --help as a terminal shows it: paragraphs and two-column lists wrapped to 80 columns.
#include "manual/help_page.h"

#include "platform/program_version.h"

#include <algorithm>

namespace qimtara::manual {
namespace {

constexpr qsizetype kWidth = 80;
constexpr qsizetype kWidestTerm = 24; // a longer term puts its text on the next line

// The text's words in lines of at most width characters (a longer word gets a line of its own).
QStringList wrapped(const QString& text, qsizetype width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

void appendParagraph(QString& out, const QString& text, qsizetype indent)
{
    for (const QString& line : wrapped(text, kWidth - indent))
        out += QString(indent, u' ') + line + u'\n';
}

void appendEntries(QString& out, const std::vector<HelpEntry>& entries, qsizetype indent)
{
    qsizetype termWidth = 0;
    for (const HelpEntry& entry : entries) {
        if (entry.term.size() <= kWidestTerm)
            termWidth = std::max(termWidth, entry.term.size());
    }
    const qsizetype textColumn = indent + termWidth + 2;
    for (const HelpEntry& entry : entries) {
        QString head = QString(indent, u' ') + entry.term;
        if (head.size() + 2 > textColumn) {
            out += head + u'\n';
            head.clear();
        }
        for (const QString& line : wrapped(entry.text, kWidth - textColumn)) {
            out += head.leftJustified(textColumn, u' ') + line + u'\n';
            head.clear();
        }
    }
}

void appendSection(QString& out, const HelpSection& section)
{
    const qsizetype indent = section.subsection ? 4 : 2;
    out += u'\n' + QString(indent - 2, u' ') + section.title + QStringLiteral(":\n");
    for (const QString& paragraph : section.paragraphs)
        appendParagraph(out, paragraph, indent);
    appendEntries(out, section.entries, indent);
    for (const QString& example : section.examples)
        out += QString(indent, u' ') + example + u'\n';
    for (const QString& paragraph : section.closing)
        appendParagraph(out, paragraph, indent);
}

} // namespace

QString plainHelp(const HelpPage& page)
{
    QString out;
    for (qsizetype line = 0; line < page.synopsis.size(); ++line)
        out += (line == 0 ? QStringLiteral("Usage: ") : QStringLiteral("       ")) + page.synopsis[line]
            + u'\n';
    for (const QString& paragraph : page.description) {
        out += u'\n';
        appendParagraph(out, paragraph, 0);
    }
    for (const HelpSection& section : page.sections)
        appendSection(out, section);
    return out;
}

QString versionLine(const QString& programName) { return programName + u' ' + programVersion(); }

} // namespace qimtara::manual
