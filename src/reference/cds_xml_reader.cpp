// XML data packets: FIELD elements become field layouts, then each ROW is written into the binary
// form as soon as it is read, so that both forms share one representation and a file costs memory
// in proportion to its size, not to its rows times its fields.
#include "reference/cds_xml_reader.h"

#include "reference/cds_error.h"
#include "reference/cds_writer.h"
#include "reference/code_page.h"
#include "reference/xml_attribute_scan.h"
#include "reference/xml_values.h"

#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QtEndian>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace qimtara::reference {
namespace {

constexpr int kMaxDepth = 64;
// The XML parser checks each attribute of an element against every one before it: more than this
// many in one element would cost the square of their number, so the file is refused first.
constexpr qsizetype kMaxAttributesPerElement = 1024;
// A row of the binary form costs two bits per field even where the XML row names none: past this
// many bytes per byte of XML (and a fixed allowance), the file is refused, not held.
constexpr qsizetype kBinaryAllowance = qsizetype(16) << 20;
constexpr qsizetype kBinaryBytesPerXmlByte = 16;
constexpr qsizetype kMaxBinaryBytes = qsizetype(1) << 31;

struct XmlLevel;

struct XmlField {
    WriterField field;
    QString attrName;
    QString rowName; // nested: the element name of its rows, "ROW" + attrName
    XmlValueType type;
    std::unique_ptr<XmlLevel> children; // nested
};

// The fields of one level, and how the attributes and child elements of a row find them.
struct XmlLevel {
    std::vector<XmlField> fields;
    QHash<QString, int> firstNamed; // attribute name: the first field of that name
    std::vector<int> nextNamed; // the next field of the same name, -1 after the last
    QByteArray nullStates; // every field null: the row's state bits before its values

    void index()
    {
        nextNamed.assign(fields.size(), -1);
        for (int i = int(fields.size()) - 1; i >= 0; --i) {
            const auto found = firstNamed.constFind(fields[std::size_t(i)].attrName);
            if (found != firstNamed.constEnd())
                nextNamed[std::size_t(i)] = found.value();
            firstNamed.insert(fields[std::size_t(i)].attrName, i);
        }
        nullStates = QByteArray(qsizetype((fields.size() + 3) / 4), '\0');
        for (std::size_t i = 0; i < fields.size(); ++i)
            nullStates[qsizetype(i / 4)] = char(nullStates[qsizetype(i / 4)] | (1 << ((i % 4) * 2)));
    }

    // The first field named so; `guess` is tried first, since rows name their fields in order.
    int find(QStringView name, int guess) const
    {
        if (guess >= 0 && guess < int(fields.size()) && fields[std::size_t(guess)].attrName == name)
            return guess;
        return firstNamed.value(name.toString(), -1);
    }
};

// The text the parser reads: UTF-16 with a byte-order mark is decoded here (the parser is given
// text, not bytes); any other text is given as bytes, its declaration naming its encoding.
struct XmlSource {
    QByteArray bytes;
    QString text;
    bool isText = false;
};

class XmlPacketReader {
public:
    explicit XmlPacketReader(const QByteArray& bytes)
        : m_xmlBytes(bytes.size())
        , m_binaryLimit(std::min(kMaxBinaryBytes, kBinaryAllowance + kBinaryBytesPerXmlByte * bytes.size()))
    {
        const XmlSource source = decode(bytes);
        const qsizetype most = source.isText ? mostAttributesInOneElement(QStringView(source.text))
                                             : mostAttributesInOneElement(QByteArrayView(source.bytes));
        if (most > kMaxAttributesPerElement)
            fail(worded(u"un élément XML porte %1 attributs (%2 au plus)",
                        u"an XML element has %1 attributes (%2 at most)", most, kMaxAttributesPerElement));
        if (source.isText)
            m_xml.addData(source.text);
        else
            m_xml.addData(source.bytes);
    }

    Packet run()
    {
        expectElement(u"DATAPACKET");
        expectElement(u"METADATA");
        PacketLayout layout;
        layout.params = readMetadata();
        for (const XmlField& f : m_top.fields)
            layout.fields.push_back(f.field);
        if (const Parameter* lcid = findParameter(layout.params, "LCID"))
            layout.codePage = codePageForLcid(int(lcid->toInteger().value_or(0)));
        m_codePage = layout.codePage;
        if (layout.fields.empty())
            failHere(worded(u"le paquet ne décrit aucun champ", u"the packet describes no field"));
        try {
            m_out = packetHead(layout, 0);
        } catch (const WriteRefused& refused) {
            failHere(refused.detail());
        }
        expectElement(u"ROWDATA");
        const std::uint32_t rows = readRows(m_top, QStringLiteral("ROW"), 0);
        qToLittleEndian(rows, m_out.data() + kRowCountOffset);
        while (!m_xml.atEnd())
            m_xml.readNext();
        checkXml(); // a document cut after its rows is still incomplete
        return Packet::parse(std::move(m_out));
    }

private:
    static XmlSource decode(const QByteArray& bytes)
    {
        const bool littleEndian = bytes.startsWith("\xFF\xFE");
        if (littleEndian || bytes.startsWith("\xFE\xFF")) {
            QStringDecoder utf16(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                                 QStringDecoder::Flag::Stateless);
            XmlSource source{{}, utf16(QByteArrayView(bytes).sliced(2)), true};
            if (utf16.hasError() || bytes.size() % 2 != 0)
                fail(worded(u"texte UTF-16 mal formé", u"malformed UTF-16 text"));
            return source;
        }
        if (bytes.left(4).contains('\0'))
            fail(worded(u"XML en UTF-16 ou UTF-32 sans marque d'ordre des octets, non pris en charge",
                        u"UTF-16 or UTF-32 XML without a byte order mark, not supported"));
        return {bytes, {}, false};
    }

    [[noreturn]] void failHere(const Detail& detail)
    {
        const QString line = QString::number(m_xml.lineNumber()),
                      column = QString::number(m_xml.columnNumber());
        fail({QStringLiteral("%1 (XML ligne %2, colonne %3)").arg(detail.french, line, column),
              QStringLiteral("%1 (XML line %2, column %3)").arg(detail.english, line, column)});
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
        failHere(worded(u"fin du document XML inattendue", u"unexpected end of the XML document"));
    }

    void checkXml()
    {
        if (m_xml.hasError())
            failHere(worded(u"XML mal formé : %1", u"malformed XML: %1", m_xml.errorString()));
    }

    void expectElement(QStringView name)
    {
        if (!nextChild() || m_xml.name() != name)
            failHere(worded(u"élément <%1> attendu", u"element <%1> expected", name));
    }

    std::vector<Parameter> readMetadata();
    void readFields(XmlLevel& level, int depth);
    XmlField readField(int depth);
    std::vector<Parameter> readParams();
    std::uint32_t readRows(const XmlLevel& level, const QString& rowName, int depth);
    void readRow(const XmlLevel& level, int depth);
    std::uint8_t rowState(const QXmlStreamAttributes& attributes);
    void appendValue(const XmlField& field, const Cell& cell);
    void markPresent(qsizetype states, std::size_t field);

    QXmlStreamReader m_xml;
    XmlLevel m_top;
    QByteArray m_out;
    qsizetype m_xmlBytes;
    qsizetype m_binaryLimit;
    int m_codePage = kDefaultCodePage;
};

std::vector<Parameter> XmlPacketReader::readMetadata()
{
    std::vector<Parameter> params;
    while (nextChild()) {
        if (m_xml.name() == u"FIELDS")
            readFields(m_top, 0);
        else if (m_xml.name() == u"PARAMS")
            params = readParams();
        else
            m_xml.skipCurrentElement();
    }
    m_top.index();
    return params;
}

void XmlPacketReader::readFields(XmlLevel& level, int depth)
{
    while (nextChild()) {
        if (m_xml.name() != u"FIELD")
            failHere(worded(u"élément <FIELD> attendu", u"element <FIELD> expected"));
        level.fields.push_back(readField(depth));
    }
}

XmlField XmlPacketReader::readField(int depth)
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    XmlField f;
    f.attrName = attributes.hasAttribute(QLatin1String("attrname"))
        ? attributes.value(QLatin1String("attrname")).toString()
        : attributes.value(QLatin1String("tagname")).toString();
    f.rowName = QStringLiteral("ROW") + f.attrName;
    const QString fieldType = attributes.value(QLatin1String("fieldtype")).toString();
    const QString name = attributes.hasAttribute(QLatin1String("fieldname"))
        ? attributes.value(QLatin1String("fieldname")).toString()
        : f.attrName;
    if (name.isEmpty())
        failHere(worded(u"champ sans nom", u"field without a name"));
    std::optional<WriterField> field = fieldForXmlType(name, fieldType, attributes);
    const std::optional<XmlValueType> type
        = xmlValueType(fieldType, attributes.value(QLatin1String("SUBTYPE")).toString());
    if (!field || !type)
        failHere(worded(u"type de champ XML \"%1\" non pris en charge, champ \"%2\"",
                        u"XML field type \"%1\" not supported, field \"%2\"", fieldType, name));
    f.field = std::move(*field);
    f.type = *type;
    const bool nested = f.type.kind == XmlValueKind::Nested;
    if (nested)
        f.children = std::make_unique<XmlLevel>();
    while (nextChild()) {
        if (m_xml.name() == u"FIELDS" && nested) {
            if (depth + 1 >= kMaxDepth)
                failHere(worded(u"tables imbriquées sur plus de %1 niveaux",
                                u"tables nested more than %1 levels deep", kMaxDepth));
            readFields(*f.children, depth + 1);
        } else if (m_xml.name() == u"PARAMS") {
            f.field.childLevelParams = readParams();
        } else {
            m_xml.skipCurrentElement();
        }
    }
    if (nested) {
        f.children->index();
        if (f.children->fields.size() > 0xFFFF)
            failHere(worded(u"table imbriquée \"%1\" de %2 colonnes, 65535 au plus",
                            u"nested table \"%1\" of %2 columns, 65535 at most", name,
                            f.children->fields.size()));
        for (const XmlField& child : f.children->fields)
            f.field.children.push_back(child.field);
        f.field.typeWord = makeTypeWord(BaseType::EmbeddedTable, std::uint16_t(f.field.children.size()),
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
            failHere(worded(u"paramètre \"%1\" incorrect : \"%2\"", u"invalid parameter \"%1\": \"%2\"",
                            a.name(), a.value().left(40)));
        params.push_back(std::move(*p));
    }
    m_xml.skipCurrentElement(); // PARAM children carry application parameters we do not need
    return params;
}

std::uint32_t XmlPacketReader::readRows(const XmlLevel& level, const QString& rowName, int depth)
{
    std::uint32_t count = 0;
    while (nextChild()) {
        if (m_xml.name() != rowName)
            failHere(worded(u"élément <%1> attendu", u"element <%1> expected", rowName));
        readRow(level, depth);
        ++count;
    }
    return count;
}

std::uint8_t XmlPacketReader::rowState(const QXmlStreamAttributes& attributes)
{
    if (!attributes.hasAttribute(QLatin1String("RowState")))
        return 0;
    bool ok = false;
    const uint state = attributes.value(QLatin1String("RowState")).toUInt(&ok);
    if (!ok || state > 0xFF)
        failHere(worded(u"RowState \"%1\" incorrect", u"invalid RowState \"%1\"",
                        attributes.value(QLatin1String("RowState")).left(40)));
    return std::uint8_t(state);
}

// A row of the binary form: its state byte, two state bits per field (null until a value is
// written), then the values in field order, an embedded table's value being its rows.
void XmlPacketReader::readRow(const XmlLevel& level, int depth)
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    if (m_out.size() + 1 + level.nullStates.size() > m_binaryLimit)
        failHere(worded(
            u"la table prendrait plus de %1 octets en mémoire pour un fichier XML de %2 octets (trop de "
            u"lignes ou de champs vides)",
            u"the table would take more than %1 bytes of memory for an XML file of %2 bytes (too "
            u"many rows or empty fields)",
            m_binaryLimit, m_xmlBytes));
    m_out.append(char(rowState(attributes)));
    const qsizetype states = m_out.size();
    m_out.append(level.nullStates);

    std::vector<std::pair<int, Cell>> cells; // present values, by field
    int guess = 0;
    for (const QXmlStreamAttribute& a : attributes) {
        for (int i = level.find(a.name(), guess); i >= 0; i = level.nextNamed[std::size_t(i)]) {
            const XmlField& f = level.fields[std::size_t(i)];
            guess = i + 1;
            if (f.type.kind == XmlValueKind::Nested)
                continue; // its rows are child elements
            std::optional<Cell> cell = cellFromXml(f.type, a.value());
            if (!cell)
                failHere(worded(u"valeur \"%1\" incorrecte pour le champ \"%2\"",
                                u"invalid value \"%1\" for field \"%2\"", a.value().left(40), f.field.name));
            if (!std::holds_alternative<NullCell>(*cell))
                cells.emplace_back(i, std::move(*cell));
        }
    }
    if (!std::is_sorted(cells.begin(), cells.end(),
                        [](const auto& a, const auto& b) { return a.first < b.first; }))
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::size_t next = 0;
    const auto writeValuesBefore = [&](std::size_t field) {
        for (; next < cells.size() && std::size_t(cells[next].first) < field; ++next) {
            appendValue(level.fields[std::size_t(cells[next].first)], cells[next].second);
            markPresent(states, std::size_t(cells[next].first));
        }
    };
    // Embedded tables come as child elements, in field order, each at most once.
    std::size_t nested = 0;
    while (nextChild()) {
        while (nested < level.fields.size()
               && !(level.fields[nested].type.kind == XmlValueKind::Nested
                    && level.fields[nested].attrName == m_xml.name()))
            ++nested;
        if (nested == level.fields.size())
            failHere(worded(u"élément <%1> inattendu, en double ou hors d'ordre dans une ligne",
                            u"element <%1> unexpected, repeated or out of order in a row", m_xml.name()));
        if (depth + 1 >= kMaxDepth)
            failHere(worded(u"tables imbriquées sur plus de %1 niveaux",
                            u"tables nested more than %1 levels deep", kMaxDepth));
        writeValuesBefore(nested);
        markPresent(states, nested);
        const qsizetype count = m_out.size();
        m_out.append(4, '\0');
        const XmlField& table = level.fields[nested];
        const std::uint32_t rows = readRows(*table.children, table.rowName, depth + 1);
        qToLittleEndian(rows, m_out.data() + count);
        ++nested;
    }
    writeValuesBefore(level.fields.size());
}

void XmlPacketReader::appendValue(const XmlField& field, const Cell& cell)
{
    try {
        appendCell(m_out, field.field, cell, m_codePage);
    } catch (const WriteRefused& refused) {
        failHere(refused.detail());
    }
}

void XmlPacketReader::markPresent(qsizetype states, std::size_t field)
{
    char& byte = m_out[states + qsizetype(field / 4)];
    byte = char(byte & ~(3 << ((field % 4) * 2)));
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
