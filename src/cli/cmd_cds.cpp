// qimtara-cli cds FILE [--csv] [--codepage N]: the fields and current rows of a table file.
#include "cli/command_registry.h"

#include "platform/errors.h"
#include "reference/cds_file.h"
#include "reference/cds_listing.h"
#include "reference/code_page.h"

#include <QFileInfo>

using namespace qimtara::reference;

namespace {

void printTsv(const Packet& packet, QTextStream& out)
{
    for (const FieldDef& field : packet.fields()) {
        out << tsvLine({field.name, fieldTypeName(field), QString::number(fieldDisplaySize(field)),
                        field.isRequired() ? QStringLiteral("yes") : QStringLiteral("no")})
            << '\n';
    }
    out << '\n';
    for (std::uint32_t row = 0; row < packet.rowCount(); ++row)
        out << tsvLine(rowCells(packet, row)) << '\n';
}

void printCsv(const Packet& packet, QTextStream& out)
{
    QStringList names;
    for (const FieldDef& field : packet.fields())
        names << field.name;
    out << csvLine(names) << '\n';
    for (std::uint32_t row = 0; row < packet.rowCount(); ++row)
        out << csvLine(rowCells(packet, row)) << '\n';
}

int run(const QStringList& args, qimtara::cli::CliIo& io)
{
    const qimtara::cli::ParsedArgs parsed
        = qimtara::cli::parseArgs(args, {QStringLiteral("codepage")}, {QStringLiteral("csv")});
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1) {
        io.err << "qimtara-cli cds: "
               << (parsed.error.isEmpty() ? QStringLiteral("expects one FILE") : parsed.error) << '\n';
        return 2;
    }
    bool ok = true;
    const int codePage = parsed.option(QStringLiteral("codepage"), QStringLiteral("0")).toInt(&ok);
    if (!ok || (codePage != 0 && !isSupportedCodePage(codePage))) {
        io.err << "qimtara-cli cds: unsupported code page (1252 and 1256 are known)\n";
        return 2;
    }
    try {
        Packet packet = readPacketFile(QFileInfo(parsed.positional.front()).absoluteFilePath());
        if (codePage != 0)
            packet.setCodePage(codePage);
        if (parsed.hasFlag(QStringLiteral("csv")))
            printCsv(packet, io.out);
        else
            printTsv(packet, io.out);
    } catch (const qimtara::PlatformError& error) {
        io.err << error.message() << '\n';
        return 1;
    }
    return 0;
}

const qimtara::cli::CommandRegistrar registrar(
    {"cds", "FILE [--csv] [--codepage N]",
     "Prints a table file's fields (name, type, size, required), a blank line, then its current rows, "
     "tab-separated; "
     "with --csv only a header row of field names and the rows as CSV.",
     &run});

} // namespace
