// Writing binary data packets: the field layout, dataset parameters and rows, encoded the way
// the reader expects them. Used for the empty tables of a fresh install and for test data.
#pragma once

#include "reference/cds_error.h"
#include "reference/cds_types.h"
#include "reference/cds_value.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <stdexcept>
#include <variant>
#include <vector>

namespace qimtara::reference {

struct WriterField {
    QString name;
    std::uint32_t typeWord = 0;
    std::uint16_t attributes = 0;
    std::vector<Parameter> params;
    std::vector<WriterField> children; // an embedded table's columns
    std::vector<Parameter> childLevelParams; // an embedded table's level parameters

    WriterField& required(bool on = true);
    WriterField& withParam(Parameter p);

    static WriterField integer(const QString& name, int bytes = 4);
    static WriterField unsignedInteger(const QString& name, int bytes = 4);
    static WriterField boolean(const QString& name);
    static WriterField floating(const QString& name, int bytes = 8);
    static WriterField bcd(const QString& name, int precision, int scale, bool fmt = false);
    static WriterField date(const QString& name);
    static WriterField time(const QString& name);
    static WriterField timestamp(const QString& name);
    static WriterField sqlTimestamp(const QString& name, bool withOffset = false);
    static WriterField narrowString(const QString& name, int chars);
    static WriterField wideString(const QString& name, int chars);
    static WriterField fixedBytes(const QString& name, int bytes);
    static WriterField varBytes(const QString& name, int bytes);
    static WriterField blob(const QString& name, const QByteArray& subtype = "Binary");
    static WriterField nestedTable(const QString& name, std::vector<WriterField> columns);
};

struct WriterRow;
struct NullCell { };
struct NotChangedCell { };
struct NotFetchedCell { };
struct NestedCells {
    std::vector<WriterRow> rows;
};
// A cell's value; which C++ type fits which field type: integers for INT/UINT/BOOL (and DATE
// as a day number, TIME as milliseconds), double for FLOAT and TIMESTAMP (milliseconds), QDate,
// QTime and QDateTime for the date types, QString for text and BCD ("-12.34"), QByteArray for
// raw bytes.
using Cell = std::variant<NullCell, NotChangedCell, NotFetchedCell, std::int64_t, double, bool, QDate, QTime,
                          QDateTime, SqlTimestamp, QString, QByteArray, NestedCells>;

struct WriterRow {
    std::uint8_t status = 0;
    std::vector<Cell> cells;
};

struct PacketLayout {
    std::vector<WriterField> fields;
    std::vector<Parameter> params; // the top level's, e.g. LCID, CHANGE_LOG
    int codePage = 1252; // for narrow text given as QString
};

// A cell that does not fit its field, or a name, length or count that does not fit the packet.
// what() holds the French wording.
class WriteRefused : public std::invalid_argument {
public:
    explicit WriteRefused(const Detail& detail)
        : std::invalid_argument(detail.french.toStdString())
        , m_detail(detail)
    {
    }
    const Detail& detail() const { return m_detail; }

private:
    Detail m_detail;
};

// The whole packet. Throws WriteRefused when a cell does not fit its field or a name, length or
// count does not fit the packet.
QByteArray writePacket(const PacketLayout& layout, const std::vector<WriterRow>& rows);

// The same in parts, for a writer that streams its rows: the header and the field descriptors,
// then rows of status byte, state bits and values, one value at a time.
QByteArray packetHead(const PacketLayout& layout, std::uint32_t rowCount);
void appendRows(QByteArray& out, const std::vector<WriterField>& fields, const std::vector<WriterRow>& rows,
                int codePage);
void appendCell(QByteArray& out, const WriterField& field, const Cell& cell, int codePage);
// Where the header keeps the row count, for a writer that learns it at the end.
constexpr qsizetype kRowCountOffset = 14;

} // namespace qimtara::reference
