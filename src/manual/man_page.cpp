// The man page of a help page, in roff for man(1): sections for the parts, tagged paragraphs for
// the lists, examples as typed.
#include "manual/help_page.h"

namespace qimtara::manual {
namespace {

// Text as roff prints it: backslashes and minus signs escaped (so an option can be copied as typed),
// a leading dot or quote kept from reading as a request.
QString roff(const QString& text)
{
    QString escaped;
    for (QChar c : text) {
        if (c == u'\\')
            escaped += QStringLiteral("\\e");
        else if (c == u'-')
            escaped += QStringLiteral("\\-");
        else
            escaped += c;
    }
    if (escaped.startsWith(u'.') || escaped.startsWith(u'\''))
        escaped.prepend(QStringLiteral("\\&"));
    return escaped;
}

QString bold(const QString& text) { return QStringLiteral("\\fB") + roff(text) + QStringLiteral("\\fR"); }

// Paragraphs apart from one another, with nothing between a heading and its first paragraph.
void appendParagraphs(QString& out, const QStringList& paragraphs)
{
    for (qsizetype index = 0; index < paragraphs.size(); ++index)
        out += (index > 0 ? QStringLiteral(".PP\n") : QString()) + roff(paragraphs[index]) + u'\n';
}

void appendSection(QString& out, const HelpSection& section)
{
    out += section.subsection ? QStringLiteral(".SS ") + roff(section.title)
                              : QStringLiteral(".SH ") + roff(section.title.toUpper());
    out += u'\n';
    appendParagraphs(out, section.paragraphs);
    for (const HelpEntry& entry : section.entries)
        out += QStringLiteral(".TP\n") + bold(entry.term) + u'\n' + roff(entry.text) + u'\n';
    if (!section.examples.isEmpty()) {
        if (!section.paragraphs.isEmpty() || !section.entries.empty())
            out += QStringLiteral(".PP\n");
        out += QStringLiteral(".nf\n.RS 4\n");
        for (const QString& example : section.examples)
            out += roff(example) + u'\n';
        out += QStringLiteral(".RE\n.fi\n");
    }
    for (const QString& paragraph : section.closing)
        out += QStringLiteral(".PP\n") + roff(paragraph) + u'\n';
}

} // namespace

QString manPage(const HelpPage& page, const QString& version)
{
    QString out = QStringLiteral(
        ".\\\" The program's own help, as the build writes it; edit the help, not this page.\n");
    out += QStringLiteral(".TH %1 1 \"\" \"Qimtara %2\" \"User Commands\"\n")
               .arg(roff(page.name.toUpper()), version);
    out += QStringLiteral(".SH NAME\n") + roff(page.name) + QStringLiteral(" \\- ") + roff(page.summary)
        + u'\n';
    out += QStringLiteral(".SH SYNOPSIS\n.nf\n");
    for (const QString& line : page.synopsis) {
        const bool named = line.startsWith(page.name);
        out += named ? bold(page.name) + roff(line.mid(page.name.size())) : roff(line);
        out += u'\n';
    }
    out += QStringLiteral(".fi\n");
    if (!page.description.isEmpty()) {
        out += QStringLiteral(".SH DESCRIPTION\n");
        appendParagraphs(out, page.description);
    }
    for (const HelpSection& section : page.sections)
        appendSection(out, section);
    return out;
}

} // namespace qimtara::manual
