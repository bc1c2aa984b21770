// Parameter values and field descriptor helpers.
#include "reference/cds_types.h"

#include <QtEndian>

namespace qimtara::reference {
namespace {

// Assembles the value from the last byte down to the first, so the result depends neither on the
// host's byte order nor on the alignment of p. It trusts size: the caller must have that many
// bytes, and more than 8 would push the upper ones out.
std::uint64_t readUnsigned(const char* p, int size)
{
    std::uint64_t value = 0;
    // For the two bytes 34 12, the loop takes 0x12 first, shifts it up by eight bits and adds
    // 0x34, giving 0x1234.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(p[i]);
    return value;
}

// The number of bytes follows from T alone, so each factory below must pair its argument type with
// the same size in makeTypeWord.
template <typename T> QByteArray littleEndian(T value)
{
    QByteArray bytes(sizeof(T), Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

Parameter Parameter::uint16(const QByteArray& name, std::uint16_t value)
{
    return {name, makeTypeWord(BaseType::UInt, 2), 1, littleEndian(value)};
}

Parameter Parameter::int32(const QByteArray& name, std::int32_t value)
{
    return {name, makeTypeWord(BaseType::Int, 4), 1, littleEndian(value)};
}

// With kVarying set, the size 2 is the width of the length prefix, not the length of the text. The
// prefix is not part of data: putParameter adds it when writing.
Parameter Parameter::text(const QByteArray& name, const QByteArray& value)
{
    // Writers store string parameters with their terminating NUL.
    return {name, makeTypeWord(BaseType::ZString, 2, type_bits::kVarying), 1, value + '\0'};
}

Parameter Parameter::uint32Array(const QByteArray& name, const std::vector<std::uint32_t>& values)
{
    QByteArray data;
    for (std::uint32_t v : values)
        data += littleEndian(v);
    // The element count is kept beside the data, which holds just the packed elements; an empty
    // vector gives count 0 and no data.
    return {name, makeTypeWord(BaseType::UInt, 4, type_bits::kArray), std::uint32_t(values.size()), data};
}

Parameter Parameter::uint16Array(const QByteArray& name, const std::vector<std::uint16_t>& values)
{
    QByteArray data;
    for (std::uint16_t v : values)
        data += littleEndian(v);
    return {name, makeTypeWord(BaseType::UInt, 2, type_bits::kArray), std::uint32_t(values.size()), data};
}

std::optional<std::int64_t> Parameter::toInteger() const
{
    const BaseType type = baseTypeOf(typeWord);
    const int size = sizeOf(typeWord);
    // In a varying type word the size bits give a prefix width, so they can't be read as a value's
    // size. The comparison with data.size() is what keeps readUnsigned inside the buffer.
    if (isArray() || (typeWord & type_bits::kVarying) || size < 1 || size > 8 || data.size() != size)
        return std::nullopt;
    if (type != BaseType::Int && type != BaseType::UInt && type != BaseType::Bool)
        return std::nullopt;
    std::uint64_t value = readUnsigned(data.constData(), size);
    // A two-byte 0xFFFE has bit 15 set, so all bits from 16 up are filled and the result is -2.
    // Eight-byte values are left out because they need no extension and a shift by 64 is
    // undefined.
    if (type == BaseType::Int && size < 8 && (value >> (size * 8 - 1)) & 1)
        value |= ~std::uint64_t(0) << (size * 8); // sign extension
    return std::int64_t(value);
}

QString Parameter::toText() const
{
    const qsizetype nul = data.indexOf('\0');
    return QString::fromUtf8(nul >= 0 ? data.left(nul) : data);
}

// Names must match exactly, case included, and the first of several equal names wins. The pointer
// refers into params, so it lasts only as long as that vector stays unchanged.
const Parameter* findParameter(const std::vector<Parameter>& params, const char* name)
{
    for (const Parameter& p : params) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

QString FieldDef::subtype() const
{
    const Parameter* p = findParameter(params, "SUBTYPE");
    return p ? p->toText() : QString();
}

// A WIDTH parameter that toInteger can't read, such as a text or an array, also gives 0, so
// callers can't tell it from an absent one.
int FieldDef::width() const
{
    const Parameter* p = findParameter(params, "WIDTH");
    return p ? int(p->toInteger().value_or(0)) : 0;
}

int FieldDef::decimals() const
{
    const Parameter* p = findParameter(params, "DECIMALS");
    return p ? int(p->toInteger().value_or(0)) : 0;
}

} // namespace qimtara::reference
