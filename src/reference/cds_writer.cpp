// The binary packet writer: header, depth-first descriptors with each level's parameters, rows.
#include "reference/cds_writer.h"

#include "reference/code_page.h"

#include <QtEndian>
#include <stdexcept>

namespace qimtara::reference {
namespace {

// The width written is sizeof(T), so callers name T explicitly and don't leave it to the
// argument's type.
template <typename T> void put(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// Writes the low size bytes and drops the rest without a check; a negative number cast to unsigned
// keeps its two's complement form, so -2 in two bytes is FE FF. Lengths go through putLength,
// which checks first.
void putUnsigned(QByteArray& out, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// Unwinds out of the whole write. Bytes appended before the refusal stay in out, so a caller of
// appendCell or appendRows must discard its buffer after the exception.
[[noreturn]] void refuse(const Detail& why) { throw WriteRefused(why); }

// A length must fit the prefix it is written in: cut, it would shift every byte after it.
void putLength(QByteArray& out, std::uint64_t length, int prefixBytes, const Detail& what)
{
    // With a two-byte prefix, 65535 passes and 65536 leaves a 1 after the shift by 16, so it is
    // refused. An eight-byte prefix can hold any length, and shifting by 64 would be undefined.
    if (prefixBytes < 8 && length >> (8 * prefixBytes))
        refuse(worded(u"%1 de %2 octets, trop long pour son champ", u"%1 of %2 bytes, too long for its field",
                      what, length));
    putUnsigned(out, length, prefixBytes);
}

// The length is one byte and counts bytes, not characters: a field name arrives as UTF-8, so
// accented letters use up the 255 faster.
void putName(QByteArray& out, const QByteArray& name, const Detail& what)
{
    if (name.isEmpty() || name.size() > 255)
        refuse(worded(u"nom de %1 \"%2\" de %3 octets (1 à 255)", u"%1 name \"%2\" of %3 bytes (1 to 255)",
                      what, QString::fromUtf8(name.left(40)), name.size()));
    out.append(char(name.size()));
    out.append(name);
}

void putCount(QByteArray& out, std::size_t count, const Detail& what)
{
    // Checked on the full size_t, because after the narrowing below 65536 would pass as 0.
    if (count > 0xFFFF)
        refuse(worded(u"%1 %2, 65535 au plus", u"%1 %2, 65535 at most", what, count));
    put<std::uint16_t>(out, std::uint16_t(count));
}

// The type word decides what precedes the data: an element count for arrays, a byte length for
// varying values, nothing for fixed ones. The array test comes first. Nothing here compares
// p.count or a fixed size with p.data, so whoever builds the parameter must keep them in step.
void putParameter(QByteArray& out, const Parameter& p)
{
    putName(out, p.name, worded(u"paramètre", u"parameter"));
    put<std::uint32_t>(out, p.typeWord);
    if (p.isArray())
        put<std::uint32_t>(out, p.count);
    else if (p.typeWord & type_bits::kVarying)
        putLength(out, std::uint64_t(p.data.size()), sizeOf(p.typeWord),
                  worded(u"paramètre \"%1\"", u"parameter \"%1\"", QString::fromLatin1(p.name)));
    out.append(p.data);
}

void putParameters(QByteArray& out, const std::vector<Parameter>& params)
{
    putCount(out, params.size(), worded(u"paramètres :", u"parameters:"));
    for (const Parameter& p : params)
        putParameter(out, p);
}

// An embedded table's columns follow directly after its own descriptor, then the parameters of
// that nested level, before the next sibling. The top level's parameters are left to packetHead,
// which adds them after this returns.
void putDescriptors(QByteArray& out, const std::vector<WriterField>& fields)
{
    for (const WriterField& f : fields) {
        putName(out, f.name.toUtf8(), worded(u"champ", u"field"));
        put<std::uint32_t>(out, f.typeWord);
        put<std::uint16_t>(out, f.attributes);
        putCount(out, f.params.size(),
                 worded(u"paramètres du champ \"%1\" :", u"parameters of field \"%1\":", f.name));
        for (const Parameter& p : f.params)
            putParameter(out, p);
        if (baseTypeOf(f.typeWord) == BaseType::EmbeddedTable) {
            // For an embedded table the size bits hold the number of columns. 65537 children would
            // be cut to 1 there, and the comparison catches that as well as a type word that is
            // out of date.
            if (f.children.size() != sizeOf(f.typeWord))
                refuse(worded(u"table imbriquée \"%1\" de %2 colonnes, 65535 au plus",
                              u"nested table \"%1\" of %2 columns, 65535 at most", f.name,
                              f.children.size()));
            putDescriptors(out, f.children);
            putParameters(out, f.childLevelParams);
        }
    }
}

// Counts the fields of all levels, so a table of three columns beside one plain field gives 5.
// Children may be set only on embedded tables, because putDescriptors writes them for no other
// type. version2 is only ever raised, so the caller must start it at false.
int countDescriptors(const std::vector<WriterField>& fields, bool& version2)
{
    int count = 0;
    for (const WriterField& f : fields) {
        // Type codes above Bytes, from Adt on, call for version 2; one such field at any depth is
        // enough.
        version2 = version2 || int(baseTypeOf(f.typeWord)) > int(BaseType::Bytes);
        count += 1 + countDescriptors(f.children, version2);
    }
    return count;
}

[[noreturn]] void misfit(const WriterField& field)
{
    refuse(worded(u"valeur d'un autre type que le champ \"%1\"", u"value of another type than field \"%1\"",
                  field.name));
}

// In a varying field the size bits are the width of the length prefix; in a fixed one they are the
// number of bytes each value takes.
void putText(QByteArray& out, const WriterField& field, const QByteArray& bytes)
{
    const int size = sizeOf(field.typeWord);
    if (field.typeWord & type_bits::kVarying) {
        putLength(out, std::uint64_t(bytes.size()), size,
                  worded(u"valeur du champ \"%1\"", u"value of field \"%1\"", field.name));
        out.append(bytes);
    } else {
        // Cut or padded to exactly size bytes: "abc" in a field of 10 becomes three bytes and
        // seven zeros. A longer value is shortened here, whereas a varying one that is too long
        // for its prefix is refused.
        out.append(bytes.left(size));
        out.append(QByteArray(size - qMin<qsizetype>(size, bytes.size()), '\0'));
    }
}

// The size is in bytes, two for each UTF-16 unit, and leaves out the terminating NUL. The bytes
// are copied, so the result doesn't depend on text staying alive.
QByteArray utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

void putQString(QByteArray& out, const WriterField& field, const QString& text, int codePage)
{
    const BaseType type = baseTypeOf(field.typeWord);
    // A Bytes field counts as wide only if its SUBTYPE is WideText; other Bytes fields and ZString
    // go through the code page.
    const bool wide = type == BaseType::Unicode
        || (type == BaseType::Bytes && findParameter(field.params, "SUBTYPE")
            && findParameter(field.params, "SUBTYPE")->toText() == QLatin1String("WideText"));
    // Decimals arrive as text and are stored as a bare 18-byte record without a length prefix.
    // Text that bcdFromText can't convert is refused as a misfit.
    if (type == BaseType::Bcd || type == BaseType::FmtBcd) {
        const std::optional<QByteArray> record = bcdFromText(text);
        if (!record)
            misfit(field);
        out.append(*record);
    } else if (wide || type == BaseType::ZString || type == BaseType::Bytes) {
        putText(out, field, wide ? utf16(text) : encodeNarrow(text, codePage));
    } else {
        misfit(field);
    }
}

// Shared by integer, boolean, date and time cells, which appendCell has already turned into a
// number. The field's type, not the cell's, picks the stored form, so an integer may also go into
// a Float field.
void putInteger(QByteArray& out, const WriterField& field, std::int64_t value)
{
    const BaseType type = baseTypeOf(field.typeWord);
    const int size = sizeOf(field.typeWord);
    switch (type) {
    case BaseType::Int:
    case BaseType::UInt:
    case BaseType::Bool:
    case BaseType::Date:
    case BaseType::Time:
        // Only the low size bytes are kept, so the value must fit the field.
        putUnsigned(out, std::uint64_t(value), size);
        break;
    case BaseType::Float:
    case BaseType::Timestamp:
        put<double>(out, double(value));
        break;
    default:
        misfit(field);
    }
}

// Takes 16 bytes, or 20 with the offset. Members are written one by one because the struct in
// memory also holds hasOffset, which has no place in the packet: the field's type decides whether
// the offset is written.
void putSqlTimestamp(QByteArray& out, const SqlTimestamp& t, bool withOffset)
{
    put<std::int16_t>(out, t.year);
    for (std::uint16_t part : {t.month, t.day, t.hour, t.minute, t.second})
        put<std::uint16_t>(out, part);
    put<std::uint32_t>(out, t.fraction);
    if (withOffset) {
        put<std::int16_t>(out, t.offsetHours);
        put<std::int16_t>(out, t.offsetMinutes);
    }
}

} // namespace

// The cell's alternative picks the branch and the field's type word the encoding. Null and
// unchanged cells would add nothing here; appendRows records them in its bitmap and doesn't pass
// them on.
void appendCell(QByteArray& out, const WriterField& field, const Cell& cell, int codePage)
{
    const BaseType type = baseTypeOf(field.typeWord);
    if (const auto* i = std::get_if<std::int64_t>(&cell)) {
        putInteger(out, field, *i);
    } else if (const auto* b = std::get_if<bool>(&cell)) {
        putInteger(out, field, *b ? 1 : 0);
    } else if (const auto* d = std::get_if<double>(&cell)) {
        // A ten-byte Float needs the extended form. A Single is stored as a four-byte float
        // followed by four zero bytes, so it takes eight bytes like a double.
        if (type == BaseType::Float && sizeOf(field.typeWord) == 10)
            out.append(doubleToExtended(*d));
        else if (type == BaseType::Single)
            put<float>(out, float(*d)), out.append(QByteArray(4, '\0'));
        else if (type == BaseType::Float || type == BaseType::Timestamp)
            put<double>(out, *d);
        else
            misfit(field);
    } else if (const auto* date = std::get_if<QDate>(&cell)) {
        putInteger(out, field, dayNumberFromDate(*date));
    } else if (const auto* time = std::get_if<QTime>(&cell)) {
        putInteger(out, field, time->msecsSinceStartOfDay());
    } else if (const auto* dateTime = std::get_if<QDateTime>(&cell)) {
        put<double>(out, timestampFromDateTime(*dateTime));
    } else if (const auto* sql = std::get_if<SqlTimestamp>(&cell)) {
        putSqlTimestamp(out, *sql, type == BaseType::SqlTimestampOffset);
    } else if (const auto* text = std::get_if<QString>(&cell)) {
        putQString(out, field, *text, codePage);
    } else if (const auto* bytes = std::get_if<QByteArray>(&cell)) {
        // Raw bytes skip the code page and follow the same prefix or padding rules as text.
        putText(out, field, *bytes);
    } else if (const auto* nested = std::get_if<NestedCells>(&cell)) {
        // The row count comes first, then the rows in the same layout as the top level, with their
        // own status bytes and bitmaps. This recursion handles tables nested to any depth.
        put<std::uint32_t>(out, std::uint32_t(nested->rows.size()));
        appendRows(out, field.children, nested->rows, codePage);
    } else if (std::holds_alternative<NotFetchedCell>(cell)) {
        // Just the top bit is set, in place of a length, and no content follows.
        put<std::uint32_t>(out, 0x80000000u);
    }
}

// Each row is a status byte, a bitmap of field states, then the values that are present. Cells and
// fields are paired by position.
void appendRows(QByteArray& out, const std::vector<WriterField>& fields, const std::vector<WriterRow>& rows,
                int codePage)
{
    // Two bits for each field make four fields to a byte, rounded up: five fields need (5 + 3) / 4
    // = 2 bytes.
    const std::size_t bitmapBytes = (fields.size() + 3) / 4;
    for (const WriterRow& row : rows) {
        // Must come before the loops, which index row.cells by field number.
        if (row.cells.size() != fields.size())
            refuse(worded(u"ligne de %1 valeurs pour %2 champs", u"row of %1 values for %2 fields",
                          row.cells.size(), fields.size()));
        out.append(char(row.status));
        QByteArray bitmap(qsizetype(bitmapBytes), '\0');
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // 1 stands for null, 2 for unchanged, and 0 says that a value follows.
            const int state = std::holds_alternative<NullCell>(row.cells[i]) ? 1
                : std::holds_alternative<NotChangedCell>(row.cells[i])       ? 2
                                                                             : 0;
            // For field index 5 the byte is 1 and the shift 2, so a null there sets 0x04 in the
            // second byte.
            bitmap[qsizetype(i / 4)] = char(bitmap[qsizetype(i / 4)] | (state << ((i % 4) * 2)));
        }
        out.append(bitmap);
        // A second pass is needed because the whole bitmap stands before the first value. The
        // cells skipped here must be exactly those marked 1 or 2 above, or the bitmap would no
        // longer describe the bytes after it.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!std::holds_alternative<NullCell>(row.cells[i])
                && !std::holds_alternative<NotChangedCell>(row.cells[i]))
                appendCell(out, fields[i], row.cells[i], codePage);
        }
    }
}

// Descriptors and parameters are built first, because the header in front of them holds the offset
// where they end. rowCount must equal the number of top-level rows the caller appends afterwards;
// nested rows are counted in their own cells.
QByteArray packetHead(const PacketLayout& layout, std::uint32_t rowCount)
{
    bool version2 = false;
    const int columns = countDescriptors(layout.fields, version2);
    QByteArray metadata;
    putDescriptors(metadata, layout.fields);
    putParameters(metadata, layout.params);
    // 24 is the size of the fixed header written below, so this is where the first row starts.
    const std::uint32_t dataOffset = 24 + std::uint32_t(metadata.size());
    const bool offsetFits = dataOffset <= 0xFFFF;

    QByteArray out;
    put<std::uint32_t>(out, 0xBDE01996);
    put<std::uint16_t>(out, version2 ? 2 : 1);
    put<std::uint16_t>(out, 0);
    put<std::uint32_t>(out, 24);
    // The limit of 65535 applies to the columns of all levels together, not to each level.
    putCount(out, std::size_t(columns), worded(u"champs :", u"fields:"));
    put<std::uint32_t>(out, rowCount);
    // The offset has just 16 bits: 65511 bytes of metadata give 65535 and still fit, one more
    // doesn't. Then the offset is written as 0 and this word as 1 instead of 3; the two must
    // change together.
    put<std::uint32_t>(out, offsetFits ? 3 : 1);
    put<std::uint16_t>(out, offsetFits ? std::uint16_t(dataOffset) : 0);
    out.append(metadata);
    return out;
}

// Builds the whole packet in memory, with the rows directly after the head. If any part is
// refused, the exception leaves the caller with no packet at all.
QByteArray writePacket(const PacketLayout& layout, const std::vector<WriterRow>& rows)
{
    QByteArray out = packetHead(layout, std::uint32_t(rows.size()));
    appendRows(out, layout.fields, rows, layout.codePage);
    return out;
}

} // namespace qimtara::reference
