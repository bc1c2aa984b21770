// Reading a binary data packet: header, descriptors level by level, then every row, each
// length, count and offset checked against the bytes that remain before it is used.
#include "reference/byte_cursor.h"
#include "reference/cds_packet.h"
#include "reference/code_page.h"
#include "reference/row_scan.h"

#include <QStringDecoder>

namespace qimtara::reference {

void ByteCursor::truncated(const char* what) const
{
    fail(QStringLiteral("fin du fichier atteinte en lisant %1").arg(QString::fromUtf8(what)), qint64(m_pos));
}

namespace {

constexpr std::uint32_t kMagic = 0xBDE01996;
constexpr std::size_t kHeaderSize = 24;
constexpr std::size_t kMaxPacketBytes = std::size_t(1) << 31; // row offsets are 32-bit
constexpr std::size_t kMaxNesting = 64;
constexpr std::uint8_t kHiddenStatus = row_status::kOriginal | row_status::kDeleted | row_status::kUnused;

QString decodeFieldName(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString name = utf8(bytes);
    return utf8.hasError() ? decodeNarrow(bytes, kDefaultCodePage) : name;
}

bool oneOf(std::uint32_t value, std::initializer_list<std::uint32_t> allowed)
{
    for (std::uint32_t a : allowed) {
        if (value == a)
            return true;
    }
    return false;
}

} // namespace

class PacketParser {
public:
    explicit PacketParser(Packet& packet)
        : m_packet(packet)
        , m_cursor(packet.m_bytes.constData(), std::size_t(packet.m_bytes.size()))
    {
    }

    void run()
    {
        readHeader();
        readMetadata();
        readTopRows();
        for (std::size_t level = 0; level < m_packet.m_levels.size(); ++level)
            readChangeLog(m_packet.m_levels[level], int(level));
    }

private:
    void readHeader();
    void readMetadata();
    FieldDef readDescriptor();
    Parameter readParameter();
    std::vector<Parameter> readParameterList();
    FieldStep stepFor(const FieldDef& field, std::size_t at) const;
    void readTopRows();
    void readChangeLog(Level& level, int levelIndex);
    void checkVersionChains(const Level& level, int levelIndex) const;

    Packet& m_packet;
    ByteCursor m_cursor;
};

void checkPacketStart(const QByteArray& head, qint64 fileSize)
{
    if (head.size() >= 4 && ByteCursor::unsignedLe(head.constData(), 4) != kMagic)
        fail(QStringLiteral("signature absente, ce n'est pas un paquet de données"), 0);
    if (fileSize > qint64(kMaxPacketBytes))
        fail(QStringLiteral("fichier de %1 octets, trop grand (2 Gio au plus)").arg(fileSize));
}

void PacketParser::readHeader()
{
    checkPacketStart(m_packet.m_bytes.left(4), m_packet.m_bytes.size());
    PacketHeader& h = m_packet.m_header;
    m_cursor.need(kHeaderSize, "l'en-tête");
    m_cursor.u32("la signature");
    h.major = m_cursor.u16("la version");
    h.minor = m_cursor.u16("la version");
    h.headerSize = m_cursor.u32("la taille de l'en-tête");
    h.columnCount = m_cursor.u16("le nombre de colonnes");
    h.rowCount = m_cursor.u32("le nombre de lignes");
    h.properties = m_cursor.u32("les propriétés");
    h.dataOffset = m_cursor.u16("la position des lignes");
    if (h.major < 1 || h.major > 3 || h.minor > 3)
        fail(QStringLiteral("version %1.%2 non prise en charge").arg(h.major).arg(h.minor), 4);
    if (h.headerSize < kHeaderSize || h.headerSize > m_cursor.remaining() + kHeaderSize)
        fail(QStringLiteral("taille d'en-tête %1 impossible").arg(h.headerSize), 8);
    if (!(h.properties & 1))
        fail(QStringLiteral("paquet partiel sans description des champs"), 18);
    if (h.properties & 0x8000)
        fail(QStringLiteral("paquet XML dans une enveloppe binaire, non pris en charge"), 18);
    if (h.columnCount == 0)
        fail(QStringLiteral("le paquet ne décrit aucun champ"), 12);
    m_cursor = ByteCursor(m_packet.m_bytes.constData(), std::size_t(m_packet.m_bytes.size()), h.headerSize);
}

void PacketParser::readMetadata()
{
    struct Pending {
        int level;
        std::uint32_t remaining;
    };
    std::vector<Level>& levels = m_packet.m_levels;
    levels.emplace_back();
    std::vector<Pending> stack{{0, m_packet.m_header.columnCount}};
    while (!stack.empty()) {
        if (stack.back().remaining == 0) {
            Level& level = levels[std::size_t(stack.back().level)];
            level.m_params = readParameterList();
            level.m_bitmapBytes = int((level.m_fields.size() + 3) / 4);
            stack.pop_back();
            continue;
        }
        --stack.back().remaining;
        const std::size_t at = m_cursor.pos();
        FieldDef field = readDescriptor();
        FieldStep step = stepFor(field, at);
        if (step.kind == FieldStep::Nested) {
            const std::uint32_t columns = field.size();
            if (columns == 0) // its rows would cost a byte each in the file and more in memory
                fail(QStringLiteral("la table imbriquée \"%1\" n'a aucune colonne").arg(field.name),
                     qint64(at));
            if (columns > stack.back().remaining)
                fail(QStringLiteral("la table imbriquée \"%1\" annonce %2 colonnes, il n'en reste que %3")
                         .arg(field.name)
                         .arg(columns)
                         .arg(stack.back().remaining),
                     qint64(at));
            if (stack.size() >= kMaxNesting)
                fail(QStringLiteral("tables imbriquées sur plus de %1 niveaux").arg(kMaxNesting), qint64(at));
            stack.back().remaining -= columns;
            field.childLevel = step.childLevel = int(levels.size());
            levels.emplace_back();
        }
        Level& level = levels[std::size_t(stack.back().level)];
        level.m_fields.push_back(std::move(field));
        level.m_steps.push_back(step);
        if (step.kind == FieldStep::Nested)
            stack.push_back({step.childLevel, sizeOf(level.m_fields.back().typeWord)});
    }
    const PacketHeader& h = m_packet.m_header;
    if ((h.properties & 2) && m_cursor.pos() != h.dataOffset)
        fail(QStringLiteral("la description des champs se termine à l'octet %1 et non à l'octet %2 annoncé")
                 .arg(m_cursor.pos())
                 .arg(h.dataOffset),
             22);
    if (const Parameter* lcid = findParameter(m_packet.params(), "LCID")) {
        m_packet.m_lcid = int(lcid->toInteger().value_or(0));
        m_packet.m_codePage = codePageForLcid(m_packet.m_lcid);
    }
}

FieldDef PacketParser::readDescriptor()
{
    const std::size_t at = m_cursor.pos();
    const std::uint8_t length = m_cursor.u8("la longueur d'un nom de champ");
    if (length == 0)
        fail(QStringLiteral("nom de champ vide"), qint64(at));
    FieldDef field;
    field.name = decodeFieldName(QByteArray(m_cursor.take(length, "un nom de champ"), length));
    field.typeWord = m_cursor.u32("le type d'un champ");
    field.attributes = m_cursor.u16("les attributs d'un champ");
    field.params = readParameterList();
    if (const Parameter* longName = findParameter(field.params, "FIELDNAME"))
        field.name = longName->toText();
    return field;
}

std::vector<Parameter> PacketParser::readParameterList()
{
    const std::uint16_t count = m_cursor.u16("le nombre de paramètres");
    std::vector<Parameter> params;
    params.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i)
        params.push_back(readParameter());
    return params;
}

Parameter PacketParser::readParameter()
{
    const std::size_t at = m_cursor.pos();
    const std::uint8_t length = m_cursor.u8("la longueur d'un nom de paramètre");
    if (length == 0)
        fail(QStringLiteral("nom de paramètre vide"), qint64(at));
    Parameter p;
    p.name = QByteArray(m_cursor.take(length, "un nom de paramètre"), length);
    p.typeWord = m_cursor.u32("le type d'un paramètre") & ~type_bits::kIncludeInDelta;
    const std::uint32_t size = sizeOf(p.typeWord);
    std::uint64_t bytes = size;
    if (p.typeWord & type_bits::kArray) {
        if (p.typeWord & type_bits::kVarying)
            fail(QStringLiteral("paramètre \"%1\" à la fois tableau et de longueur variable")
                     .arg(QString::fromLatin1(p.name)),
                 qint64(at));
        p.count = m_cursor.u32("le nombre d'éléments d'un paramètre");
        bytes = std::uint64_t(p.count) * size;
    } else if (p.typeWord & type_bits::kVarying) {
        if (!oneOf(size, {1, 2, 4}))
            fail(QStringLiteral("paramètre \"%1\" : préfixe de longueur de %2 octets")
                     .arg(QString::fromLatin1(p.name))
                     .arg(size),
                 qint64(at));
        bytes = m_cursor.prefix(int(size), "la longueur d'un paramètre");
    }
    if (bytes > m_cursor.remaining())
        fail(QStringLiteral("le paramètre \"%1\" annonce %2 octets, il n'en reste que %3")
                 .arg(QString::fromLatin1(p.name))
                 .arg(bytes)
                 .arg(m_cursor.remaining()),
             qint64(at));
    p.data = QByteArray(m_cursor.take(std::size_t(bytes), "un paramètre"), qsizetype(bytes));
    return p;
}

FieldStep PacketParser::stepFor(const FieldDef& field, std::size_t at) const
{
    const std::uint32_t size = field.size();
    const bool varying = field.isVarying();
    const auto refuse = [&](const char* why) {
        fail(QStringLiteral("champ \"%1\" : %2 (type %3)")
                 .arg(field.name, QString::fromUtf8(why))
                 .arg(field.typeWord, 8, 16, QLatin1Char('0')),
             qint64(at));
    };
    if (field.typeWord & (type_bits::kArray | type_bits::kCompressedArray))
        refuse("champ tableau non pris en charge");
    const auto fixed = [&](std::initializer_list<std::uint32_t> allowed, std::uint32_t stored = 0) {
        if (varying || !oneOf(size, allowed))
            refuse("taille incohérente avec le type");
        return FieldStep{FieldStep::Fixed, 0, false, stored ? stored : size, -1};
    };
    switch (field.baseType()) {
    case BaseType::Int:
    case BaseType::UInt:
        return fixed({1, 2, 4, 8});
    case BaseType::Bool:
        return fixed({1, 2, 4});
    case BaseType::Float:
        return fixed({8, 10});
    case BaseType::Date:
    case BaseType::Time:
        return fixed({4});
    case BaseType::Timestamp:
        return fixed({8});
    case BaseType::SqlTimestamp:
        return fixed({16});
    case BaseType::SqlTimestampOffset:
        return fixed({20});
    case BaseType::Single:
        return fixed({4}, 8); // the reference writer reserves eight bytes per single
    case BaseType::Bcd:
    case BaseType::FmtBcd:
        if (varying)
            refuse("taille incohérente avec le type");
        return FieldStep{FieldStep::Bcd, 0, false, kBcdBytes, -1};
    case BaseType::Unknown:
    case BaseType::ZString:
    case BaseType::Unicode:
    case BaseType::Bytes:
    case BaseType::BigDecimal: {
        const bool wide = field.baseType() == BaseType::Unicode;
        if (varying && !oneOf(size, {1, 2, 4}))
            refuse("préfixe de longueur impossible");
        if (!varying && (size == 0 || (wide && size % 2)))
            refuse("taille incohérente avec le type");
        return varying ? FieldStep{FieldStep::Prefixed, std::uint8_t(size), wide, 0, -1}
                       : FieldStep{FieldStep::Fixed, 0, false, size, -1};
    }
    case BaseType::EmbeddedTable:
        return FieldStep{FieldStep::Nested, 0, false, 0, -1};
    case BaseType::Adt:
    case BaseType::Array:
    case BaseType::Ref:
        refuse("champ structuré non pris en charge");
    }
    refuse("type de champ inconnu");
    return {};
}

void PacketParser::readTopRows()
{
    Packet& p = m_packet;
    p.m_dataStart = std::uint32_t(m_cursor.pos());
    // A change log is resolved through the rows' states, so its packet is indexed now; any other
    // is only checked, and indexed when its rows are first read.
    bool changeLog = false;
    for (const Level& level : p.m_levels)
        changeLog = changeLog || findParameter(level.m_params, "CHANGE_LOG") != nullptr;
    const auto scan = [&](std::vector<std::vector<std::uint32_t>>* offsets) {
        RowScan rows(p.m_bytes, p.m_levels, offsets);
        rows.topRows(p.m_header.rowCount, p.m_dataStart);
        for (std::size_t level = 0; level < p.m_levels.size(); ++level)
            p.m_levels[level].m_rowCount = rows.rowCounts[level];
        p.m_allCurrent = rows.allCurrent;
        p.m_current = std::move(rows.currentRows);
    };
    if (changeLog)
        std::call_once(p.m_index->built, [&] { scan(&p.m_index->offsets); });
    else
        scan(nullptr);
}

void PacketParser::readChangeLog(Level& level, int levelIndex)
{
    const Parameter* log = findParameter(level.m_params, "CHANGE_LOG");
    if (!log)
        return;
    // The entries are read where they are stored: a copy as 64-bit numbers would cost eight
    // times a log of one-byte entries.
    const int entrySize = sizeOf(log->typeWord);
    const std::size_t entries = (log->typeWord & type_bits::kVarying) || entrySize < 1 || entrySize > 8
        ? 0
        : log->data.size() / entrySize;
    const auto entry = [&](std::size_t i) {
        return ByteCursor::unsignedLe(log->data.constData() + i * std::size_t(entrySize), entrySize);
    };
    const std::uint64_t rows = level.physicalRowCount();
    if (entries % 3 != 0)
        fail(QStringLiteral("journal des modifications de %1 nombres, pas un multiple de 3").arg(entries));
    level.m_replaces.assign(std::size_t(rows), 0);
    for (std::size_t i = 0; i < entries; i += 3) {
        const std::uint64_t record = entry(i), replaced = entry(i + 1), action = entry(i + 2);
        if (record == 0 || record > rows || replaced > rows)
            fail(QStringLiteral("journal des modifications : ligne %1 hors de la table de %2 lignes")
                     .arg(record == 0 || record > rows ? record : replaced)
                     .arg(rows));
        if ((action & row_status::kModified) && replaced != 0 && replaced != record)
            level.m_replaces[std::size_t(record - 1)] = std::uint32_t(replaced);
    }
    checkVersionChains(level, levelIndex);
}

// A version is replaced by one later version at most, and is then no longer current: the
// versions of each record form one chain, which ends (no cycle) in the one current version. So
// resolving every current row's "not changed" fields walks each row at most once.
void PacketParser::checkVersionChains(const Level& level, int levelIndex) const
{
    const std::size_t rows = level.m_replaces.size();
    std::vector<std::uint8_t> mark(rows, 0); // 0 unseen, 1 on the current walk, 2 ends; 4: replaced
    for (std::size_t row = 0; row < rows; ++row) {
        const std::uint32_t replaced = level.m_replaces[row];
        if (replaced == 0)
            continue;
        if (mark[replaced - 1] & 4)
            fail(QStringLiteral("journal des modifications : la ligne %1 est remplacée deux fois")
                     .arg(replaced));
        mark[replaced - 1] |= 4;
        if (!(m_packet.rowStatus(levelIndex, replaced - 1) & kHiddenStatus))
            fail(QStringLiteral(
                     "journal des modifications : la ligne %1, remplacée par la ligne %2, est encore "
                     "courante")
                     .arg(replaced)
                     .arg(row + 1));
    }
    for (std::size_t start = 0; start < rows; ++start) {
        std::size_t row = start;
        while ((mark[row] & 3) == 0) {
            mark[row] |= 1;
            if (level.m_replaces[row] == 0)
                break;
            row = level.m_replaces[row] - 1;
        }
        if ((mark[row] & 3) == 1 && level.m_replaces[row] != 0)
            fail(QStringLiteral("journal des modifications circulaire à la ligne %1").arg(row + 1));
        for (row = start; (mark[row] & 3) == 1; row = level.m_replaces[row] ? level.m_replaces[row] - 1 : row)
            mark[row] = std::uint8_t((mark[row] & 4) | 2);
    }
}

Packet Packet::parse(QByteArray bytes, std::shared_ptr<const void> storage)
{
    Packet packet;
    packet.m_bytes = std::move(bytes);
    packet.m_storage = std::move(storage);
    PacketParser(packet).run();
    return packet;
}

} // namespace qimtara::reference
