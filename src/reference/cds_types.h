// The pieces of a client-dataset data packet: type words, parameters and field descriptors.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace qimtara::reference {

// Base type codes of the packet's type words (bits 16 to 21).
enum class BaseType : std::uint8_t {
    Unknown = 0,
    Int = 1,
    UInt = 2,
    Bool = 3,
    Float = 4,
    Bcd = 5,
    Date = 6,
    Time = 7,
    Timestamp = 8,
    ZString = 9,
    Unicode = 10,
    Bytes = 11,
    Adt = 12,
    Array = 13,
    EmbeddedTable = 14,
    Ref = 15,
    BigDecimal = 16,
    SqlTimestamp = 17,
    FmtBcd = 18,
    Single = 27,
    SqlTimestampOffset = 36,
};

namespace type_bits {
constexpr std::uint32_t kVarying = 0x00400000;
constexpr std::uint32_t kArray = 0x00800000;
constexpr std::uint32_t kPseudo = 0x01000000;
constexpr std::uint32_t kCompressedArray = 0x02000000;
constexpr std::uint32_t kEmbedded = 0x04000000;
constexpr std::uint32_t kIncludeInDelta = 0x80000000; // parameters only
} // namespace type_bits

// Field attribute bits.
namespace attribute_bits {
constexpr std::uint16_t kHidden = 0x0001;
constexpr std::uint16_t kReadOnly = 0x0002;
constexpr std::uint16_t kRequired = 0x0004;
constexpr std::uint16_t kLink = 0x0008;
} // namespace attribute_bits

// Row status bits.
namespace row_status {
constexpr std::uint8_t kOriginal = 0x01; // superseded by a later version
constexpr std::uint8_t kDeleted = 0x02;
constexpr std::uint8_t kInserted = 0x04;
constexpr std::uint8_t kModified = 0x08;
constexpr std::uint8_t kUnused = 0x20;
constexpr std::uint8_t kDetailsChanged = 0x40;
} // namespace row_status

constexpr std::uint32_t makeTypeWord(BaseType type, std::uint16_t size, std::uint32_t bits = 0)
{
    return (std::uint32_t(type) << 16) | size | bits;
}
constexpr BaseType baseTypeOf(std::uint32_t typeWord) { return BaseType((typeWord >> 16) & 0x3F); }
constexpr std::uint16_t sizeOf(std::uint32_t typeWord) { return std::uint16_t(typeWord & 0xFFFF); }

// A field or dataset parameter: its value's bytes as stored (for arrays: the elements only).
struct Parameter {
    QByteArray name;
    std::uint32_t typeWord = 0;
    std::uint32_t count = 1; // number of elements for arrays
    QByteArray data;

    static Parameter uint16(const QByteArray& name, std::uint16_t value);
    static Parameter int32(const QByteArray& name, std::int32_t value);
    static Parameter text(const QByteArray& name, const QByteArray& value);
    static Parameter uint32Array(const QByteArray& name, const std::vector<std::uint32_t>& values);
    static Parameter uint16Array(const QByteArray& name, const std::vector<std::uint16_t>& values);

    bool isArray() const { return typeWord & type_bits::kArray; }
    std::optional<std::int64_t> toInteger() const; // a single INT/UINT/BOOL value
    QString toText() const; // a string value without its NUL
};

const Parameter* findParameter(const std::vector<Parameter>& params, const char* name);

// One column of a level, as described by its descriptor.
struct FieldDef {
    QString name;
    std::uint32_t typeWord = 0;
    std::uint16_t attributes = 0;
    std::vector<Parameter> params;
    int childLevel = -1; // for an embedded table: index of its level in the packet

    BaseType baseType() const { return baseTypeOf(typeWord); }
    std::uint16_t size() const { return sizeOf(typeWord); }
    bool isVarying() const { return typeWord & type_bits::kVarying; }
    bool isRequired() const { return attributes & attribute_bits::kRequired; }
    QString subtype() const;
    int width() const; // WIDTH parameter, 0 when absent
    int decimals() const; // DECIMALS parameter, 0 when absent
};

} // namespace qimtara::reference
