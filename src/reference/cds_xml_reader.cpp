// XML data packets: FIELD elements become field layouts, ROW attributes become cells, then the
// packet is written in the binary form and read back, so both forms share one representation.
#include "reference/cds_xml_reader.h"

#include "reference/cds_error.h"
#include "reference/cds_writer.h"
#include "reference/code_page.h"
#include "reference/xml_values.h"

#include <QXmlStreamReader>
#include <stdexcept>

namespace qimtara::reference {
namespace {

constexpr int kMaxDepth = 64;

struct XmlField {
    WriterField field;
    QString attrName;
    QString fieldType;
    bool textMemo = false; // bin.hex that holds text, not Base64
    std::vector<XmlField> children;
};

class XmlPacketReader {
public:
    explicit XmlPacketReader(const QByteArray& bytes)
        : m_xml(bytes)
    {
    }

    Packet run()
    {
        expectElement(u"DATAPACKET");
        expectElement(u"METADATA");
        m_layout.params = readMetadata(m_fields);
        for (const XmlField& f : m_fields)
            m_layout.fields.push_back(f.field);
        if (const Parameter* lcid = findParameter(m_layout.params, "LCID"))
            m_layout.codePage = codePageForLcid(int(lcid->toInteger().value_or(0)));
        if (m_layout.fields.empty())
            failHere(QStringLiteral("le paquet ne décrit aucun champ"));
        expectElement(u"ROWDATA");
        std::vector<WriterRow> rows = readRows(m_fields, QStringLiteral("ROW"), 0);
        while (!m_xml.atEnd())
            m_xml.readNext();
        checkXml(); // a document cut after its rows is still incomplete
        QByteArray binary;
        try {
            binary = writePacket(m_layout, rows);
        } catch (const std::invalid_argument& e) {
            failHere(QString::fromUtf8(e.what()));
        }
        return Packet::parse(binary);
    }

private:
    [[noreturn]] void failHere(const QString& detail)
    {
        fail(QStringLiteral("%1 (XML ligne %2, colonne %3)")
                 .arg(detail)
                 .arg(m_xml.lineNumber())
                 .arg(m_xml.columnNumber()));
    }

    bool nextChild()
    {
        // Moves to the next child element; false at the end of the current element.
        while (!m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::EndElement)
                return false;
        }
        checkXml();
        failHere(QStringLiteral("fin du document XML inattendue"));
    }

    void checkXml()
    {
        if (m_xml.hasError())
            failHere(QStringLiteral("XML mal formé : %1").arg(m_xml.errorString()));
    }

    void expectElement(QStringView name)
    {
        if (!nextChild() || m_xml.name() != name)
            failHere(QStringLiteral("élément <%1> attendu").arg(name.toString()));
    }

    std::vector<Parameter> readMetadata(std::vector<XmlField>& fields);
    void readFields(std::vector<XmlField>& fields, int depth);
    XmlField readField(int depth);
    std::vector<Parameter> readParams();
    std::vector<WriterRow> readRows(const std::vector<XmlField>& fields, const QString& rowName, int depth);
    WriterRow readRow(const std::vector<XmlField>& fields, int depth);

    QXmlStreamReader m_xml;
    PacketLayout m_layout;
    std::vector<XmlField> m_fields;
};

std::vector<Parameter> XmlPacketReader::readMetadata(std::vector<XmlField>& fields)
{
    std::vector<Parameter> params;
    while (nextChild()) {
        if (m_xml.name() == u"FIELDS")
            readFields(fields, 0);
        else if (m_xml.name() == u"PARAMS")
            params = readParams();
        else
            m_xml.skipCurrentElement();
    }
    return params;
}

void XmlPacketReader::readFields(std::vector<XmlField>& fields, int depth)
{
    while (nextChild()) {
        if (m_xml.name() != u"FIELD")
            failHere(QStringLiteral("élément <FIELD> attendu"));
        fields.push_back(readField(depth));
    }
}

XmlField XmlPacketReader::readField(int depth)
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    XmlField f;
    f.attrName = attributes.hasAttribute(QLatin1String("attrname"))
        ? attributes.value(QLatin1String("attrname")).toString()
        : attributes.value(QLatin1String("tagname")).toString();
    f.fieldType = attributes.value(QLatin1String("fieldtype")).toString();
    const QString name = attributes.hasAttribute(QLatin1String("fieldname"))
        ? attributes.value(QLatin1String("fieldname")).toString()
        : f.attrName;
    if (name.isEmpty())
        failHere(QStringLiteral("champ sans nom"));
    std::optional<WriterField> field = fieldForXmlType(name, f.fieldType, attributes);
    if (!field)
        failHere(QStringLiteral("type de champ XML \"%1\" non pris en charge, champ \"%2\"")
                     .arg(f.fieldType, name));
    f.field = std::move(*field);
    const QString subtype = attributes.value(QLatin1String("SUBTYPE")).toString();
    f.textMemo = subtype == u"Text" || subtype == u"WideText";
    while (nextChild()) {
        if (m_xml.name() == u"FIELDS" && f.fieldType == u"nested") {
            if (depth + 1 >= kMaxDepth)
                failHere(QStringLiteral("tables imbriquées sur plus de %1 niveaux").arg(kMaxDepth));
            readFields(f.children, depth + 1);
        } else if (m_xml.name() == u"PARAMS") {
            f.field.childLevelParams = readParams();
        } else {
            m_xml.skipCurrentElement();
        }
    }
    if (f.fieldType == u"nested") {
        for (const XmlField& child : f.children)
            f.field.children.push_back(child.field);
        f.field.typeWord = makeTypeWord(BaseType::EmbeddedTable, std::uint16_t(f.children.size()),
                                        type_bits::kPseudo | type_bits::kEmbedded);
    }
    return f;
}

std::vector<Parameter> XmlPacketReader::readParams()
{
    std::vector<Parameter> params;
    for (const QXmlStreamAttribute& a : m_xml.attributes()) {
        std::optional<Parameter> p = datasetParameter(a.name().toString(), a.value().toString());
        if (!p)
            failHere(QStringLiteral("paramètre \"%1\" incorrect : \"%2\"")
                         .arg(a.name().toString(), a.value().toString()));
        params.push_back(std::move(*p));
    }
    m_xml.skipCurrentElement(); // PARAM children carry application parameters we do not need
    return params;
}

std::vector<WriterRow> XmlPacketReader::readRows(const std::vector<XmlField>& fields, const QString& rowName,
                                                 int depth)
{
    std::vector<WriterRow> rows;
    while (nextChild()) {
        if (m_xml.name() != rowName)
            failHere(QStringLiteral("élément <%1> attendu").arg(rowName));
        rows.push_back(readRow(fields, depth));
    }
    return rows;
}

WriterRow XmlPacketReader::readRow(const std::vector<XmlField>& fields, int depth)
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    WriterRow row;
    if (attributes.hasAttribute(QLatin1String("RowState"))) {
        bool ok = false;
        const uint state = attributes.value(QLatin1String("RowState")).toUInt(&ok);
        if (!ok || state > 0xFF)
            failHere(QStringLiteral("RowState \"%1\" incorrect")
                         .arg(attributes.value(QLatin1String("RowState")).toString()));
        row.status = std::uint8_t(state);
    }
    for (const XmlField& f : fields) {
        if (f.fieldType == u"nested" || !attributes.hasAttribute(f.attrName)) {
            row.cells.emplace_back(NullCell{}); // absent attribute: NULL
            continue;
        }
        const QString text = attributes.value(f.attrName).toString();
        std::optional<Cell> cell = cellFromXml(f.fieldType, f.textMemo, text);
        if (!cell)
            failHere(QStringLiteral("valeur \"%1\" incorrecte pour le champ \"%2\"")
                         .arg(text.left(40), f.field.name));
        row.cells.push_back(std::move(*cell));
    }
    while (nextChild()) {
        std::size_t i = 0;
        while (i < fields.size() && !(fields[i].fieldType == u"nested" && fields[i].attrName == m_xml.name()))
            ++i;
        if (i == fields.size())
            failHere(QStringLiteral("élément <%1> inattendu dans une ligne").arg(m_xml.name().toString()));
        if (depth + 1 >= kMaxDepth)
            failHere(QStringLiteral("tables imbriquées sur plus de %1 niveaux").arg(kMaxDepth));
        row.cells[i] = NestedCells{
            readRows(fields[i].children, QStringLiteral("ROW") + fields[i].attrName, depth + 1)};
    }
    return row;
}

} // namespace

XmlStart xmlStart(const QByteArray& bytes)
{
    // Code units of 1 byte, or of 2 in the order the byte-order mark gives.
    int unit = 1, low = 0;
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        i = 2, unit = 2, low = bytes.startsWith("\xFF\xFE") ? 0 : 1;
    for (; i + unit <= bytes.size(); i += unit) {
        if (unit == 2 && bytes[i + 1 - low] != 0)
            return XmlStart::Other;
        const char c = bytes[i + low];
        if (c == '<')
            return XmlStart::Xml;
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return XmlStart::Other;
    }
    return XmlStart::Blank;
}

Packet readXmlPacket(const QByteArray& bytes) { return XmlPacketReader(bytes).run(); }

} // namespace qimtara::reference
