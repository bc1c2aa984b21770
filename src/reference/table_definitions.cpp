// Field definitions of the seven reference tables.
#include "reference/table_definitions.h"

namespace qimtara::reference {
namespace {

WriterField integer(const char* name) { return WriterField::integer(QString::fromLatin1(name)).required(); }

WriterField wideText(const char* name, int chars)
{
    return WriterField::wideString(QString::fromLatin1(name), chars).required();
}

WriterField wideMemo(const char* name) { return WriterField::blob(QString::fromLatin1(name), "WideText"); }

std::vector<WriterField> integers(std::initializer_list<const char*> names)
{
    std::vector<WriterField> fields;
    for (const char* name : names)
        fields.push_back(integer(name));
    return fields;
}

std::vector<WriterField> concat(std::vector<WriterField> a, const std::vector<WriterField>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<WriterField> quranFields()
{
    return concat(integers({"LINENO", "SORANO", "AIANO", "NBKALIMA", "NBHARF", "NBKALIMATZ", "NBHARFTZ"}),
                  {wideMemo("AIATANZIL"), wideMemo("AIAMADINA")});
}

std::vector<WriterField> soraFields()
{
    return concat({integer("SoraNo"), wideText("Name", 25), integer("PageMushaf"),
                   WriterField::narrowString(QStringLiteral("LieuNouzoul"), 1).required()},
                  integers({"OrdreNouzoul", "OrdreMushaf", "AiaCount", "KalimaCount", "HarfCount"}));
}

std::vector<WriterField> dicMotFields()
{
    return concat(
        {integer("NUM"), wideText("MOT", 20)},
        integers({"NBHARF", "NBOCC", "Val_H28", "Val_H14", "Val_H21", "Val_H10", "Val_H9", "Val_H10_9"}));
}

std::vector<WriterField> soraHarf2Fields()
{
    std::vector<WriterField> fields;
    for (int i = 0; i <= 28; ++i)
        fields.push_back(
            WriterField::integer(QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'))).required());
    return fields;
}

std::vector<WriterField> harfTzFields()
{
    return concat(concat(integers({"NUM", "NumHarf", "cHarf", "SORANO", "AIANO", "MOTNO", "LINENO"}),
                         {wideText("HARF", 0)}),
                  integers({"PHQ", "PHS", "PHA", "PHM", "H10", "H21", "H14"}));
}

std::vector<WriterField> allahNamesFields()
{
    return concat({integer("NUM"), wideText("Names", 30)},
                  integers({"NBHARF", "Val_H14", "Val_H21", "Val_H10", "Val_H10_9"}));
}

} // namespace

std::vector<FieldDef> TableDefinition::fieldDefs() const
{
    std::vector<FieldDef> defs;
    for (const WriterField& f : fields)
        defs.push_back(FieldDef{f.name, f.typeWord, f.attributes, f.params, -1});
    return defs;
}

const std::vector<TableDefinition>& tableDefinitions()
{
    static const std::vector<TableDefinition> tables = {
        {QStringLiteral("QuranCDS"), QStringLiteral("DataSource2"), QStringLiteral("Quran.cds"),
         quranFields()},
        {QStringLiteral("SoraCDS"), QStringLiteral("DataSource1"), QStringLiteral("Sora.cds"), soraFields()},
        {QStringLiteral("DicMotTZCDS"), QStringLiteral("DataSource3"), QStringLiteral("DicMotTZ.cds"),
         dicMotFields()},
        {QStringLiteral("SoraHarfCDS"),
         QStringLiteral("DataSource6"),
         QStringLiteral("SoraHarf.cds"),
         {integer("NUM"), integer("SORANO"), wideText("HARF", 1), integer("NBREOCC")}},
        {QStringLiteral("SoraHarf2CDS"), QStringLiteral("DataSource4"), QStringLiteral("SoraHarf2.cds"),
         soraHarf2Fields()},
        {QStringLiteral("HarfTZCDS"), QStringLiteral("DataSource5"), QStringLiteral("HarfTZ.cds"),
         harfTzFields()},
        {QStringLiteral("AllahNamesCDS"), QStringLiteral("DataSource7"), QStringLiteral("AllahNames.cds"),
         allahNamesFields()},
    };
    return tables;
}

QByteArray emptyTablePacket(const TableDefinition& table)
{
    return writePacket(PacketLayout{table.fields, {}, 1252}, {});
}

} // namespace qimtara::reference
