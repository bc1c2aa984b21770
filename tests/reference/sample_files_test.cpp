// Real files written by the platform's own client dataset, compared with the JSON oracles an
// independent decoder produced beside them. The files live outside the repository (the folder is
// the QIMTARA_CDS_SAMPLES_DIR cache variable): without them the tests skip and say why.
#include "reference/cds_file.h"
#include "reference/value_text.h"
#include "test_row_names.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace qimtara::reference;

namespace {

QString samplesFolder() { return QStringLiteral(QIMTARA_CDS_SAMPLES_DIR "/"); }

// Why a test cannot run here, or nothing when the sample folder is present.
std::string missingSamples()
{
    if (QDir(samplesFolder()).exists())
        return {};
    return "no sample files in " + samplesFolder().toStdString()
        + " (configure with -DQIMTARA_CDS_SAMPLES_DIR=FOLDER to run this test)";
}

QJsonObject oracle(const QString& file)
{
    QFile f(samplesFolder() + file + QStringLiteral(".json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Compares one decoded value with the oracle's rendering of it.
void expectValue(const Value& v, const QJsonValue& expected, const QString& where)
{
    SCOPED_TRACE(where.toStdString());
    if (expected.isNull()) {
        EXPECT_TRUE(v.isNull()) << valueText(v).toStdString();
    } else if (expected.isBool()) {
        ASSERT_EQ(v.kind, Value::Kind::Boolean);
        EXPECT_EQ(v.integer != 0, expected.toBool());
    } else if (expected.isDouble()) {
        ASSERT_EQ(v.kind, Value::Kind::Integer);
        EXPECT_EQ(v.integer, expected.toInteger());
    } else if (expected.isObject()) {
        const QJsonObject blob = expected.toObject();
        ASSERT_TRUE(v.kind == Value::Kind::Bytes || v.kind == Value::Kind::NarrowText) << int(v.kind);
        EXPECT_EQ(v.bytes.size(), blob.value(QStringLiteral("bytes")).toInteger());
        EXPECT_EQ(QCryptographicHash::hash(v.bytes, QCryptographicHash::Sha256).toHex().left(16),
                  blob.value(QStringLiteral("sha256_16")).toString().toLatin1());
    } else if (v.kind == Value::Kind::Float) {
        EXPECT_DOUBLE_EQ(v.number, expected.toString().toDouble());
    } else {
        EXPECT_EQ(valueText(v).toStdString(), expected.toString().toStdString());
    }
}

struct SampleFile {
    const char* name;
    const char* file;
};

void PrintTo(const SampleFile& sample, std::ostream* os) { *os << sample.file; }

class SampleFileTest : public ::testing::TestWithParam<SampleFile> { };

TEST_P(SampleFileTest, MatchesItsOracle)
{
    const QString name = QString::fromLatin1(GetParam().file);
    if (const std::string why = missingSamples(); !why.empty())
        GTEST_SKIP() << why;
    const QJsonObject json = oracle(name);
    const Packet packet = readPacketFile(samplesFolder() + name);

    const QJsonObject header = json[QStringLiteral("header")].toObject();
    EXPECT_EQ(packet.header().major, header[QStringLiteral("major")].toInt());
    EXPECT_EQ(packet.header().columnCount, header[QStringLiteral("columns")].toInt());
    EXPECT_EQ(packet.header().dataOffset, header[QStringLiteral("data_offset")].toInt());

    const QJsonArray fields = json[QStringLiteral("fields")].toArray();
    ASSERT_EQ(packet.fields().size(), std::size_t(fields.size()));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QJsonObject f = fields[i].toObject();
        const FieldDef& def = packet.fields()[std::size_t(i)];
        EXPECT_EQ(def.name, f[QStringLiteral("name")].toString());
        EXPECT_EQ(QStringLiteral("%1").arg(def.typeWord, 8, 16, QLatin1Char('0')),
                  f[QStringLiteral("type_word_hex")].toString());
        EXPECT_EQ(def.attributes, f[QStringLiteral("attributes")].toInt());
        const QJsonObject params = f[QStringLiteral("field_params")].toObject();
        EXPECT_EQ(def.width(), params[QStringLiteral("WIDTH")].toInt());
        EXPECT_EQ(def.subtype(), params[QStringLiteral("SUBTYPE")].toString());
    }
    EXPECT_EQ(packet.params().size(), std::size_t(json[QStringLiteral("dataset_params")].toObject().size()));

    EXPECT_EQ(packet.level(0).physicalRowCount(),
              std::uint32_t(json[QStringLiteral("row_count_physical")].toInt()));
    EXPECT_EQ(packet.rowCount(), std::uint32_t(json[QStringLiteral("row_count_current_view")].toInt()));

    const QJsonArray physical = json[QStringLiteral("first_rows_physical")].toArray();
    for (qsizetype r = 0; r < physical.size(); ++r) {
        const QJsonObject row = physical[r].toObject();
        EXPECT_EQ(packet.rowStatus(0, std::uint32_t(r)), row[QStringLiteral("status")].toInt());
        const QJsonArray values = row[QStringLiteral("values")].toArray();
        for (qsizetype f = 0; f < values.size(); ++f) {
            const bool unchanged
                = values[f].isObject() && values[f].toObject().contains(QStringLiteral("unchanged"));
            EXPECT_EQ(packet.fieldState(0, std::uint32_t(r), int(f)) == Packet::FieldState::NotChanged,
                      unchanged);
            if (!unchanged)
                expectValue(packet.value(0, std::uint32_t(r), int(f)), values[f],
                            QStringLiteral("physical row %1 field %2").arg(r + 1).arg(f));
        }
    }
    const QJsonArray current = json[QStringLiteral("first_rows_current_view")].toArray();
    for (qsizetype r = 0; r < current.size(); ++r) {
        const QJsonObject row = current[r].toObject();
        EXPECT_EQ(packet.currentRow(std::uint32_t(r)) + 1,
                  std::uint32_t(row[QStringLiteral("row_no")].toInt()));
        const QJsonArray values = row[QStringLiteral("values")].toArray();
        for (qsizetype f = 0; f < values.size(); ++f)
            expectValue(packet.at(std::uint32_t(r), int(f)), values[f],
                        QStringLiteral("current row %1 field %2").arg(r + 1).arg(f));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Samples, SampleFileTest,
    ::testing::Values(SampleFile { "Country", "country.cds" }, SampleFile { "Employee", "employee.cds" },
        SampleFile { "Reservat", "reservat.cds" },
        SampleFile { "IconDataChangeLog", "iconData-changelog.cds" },
        SampleFile { "FitzosNotificationsWideString", "fitzos-notifications-widestring.cds" },
        SampleFile { "ClientesEmpty", "Clientes-empty.cds" }),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The XML twin holds the same rows as the binary file, value for value.
class XmlTwinTest : public ::testing::TestWithParam<const char*> { };

TEST_P(XmlTwinTest, AgreesWithTheBinaryTwin)
{
    const QString base = QString::fromLatin1(GetParam());
    if (const std::string why = missingSamples(); !why.empty())
        GTEST_SKIP() << why;
    const Packet binary = readPacketFile(samplesFolder() + base + QStringLiteral(".cds"));
    const Packet xml = readPacketFile(samplesFolder() + base + QStringLiteral(".xml"));
    EXPECT_EQ(xml.rowCount(),
              std::uint32_t(oracle(base + QStringLiteral(".xml"))[QStringLiteral("row_count")].toInt()));
    ASSERT_EQ(xml.fields().size(), binary.fields().size());
    ASSERT_EQ(xml.rowCount(), binary.rowCount());
    for (std::size_t f = 0; f < xml.fields().size(); ++f)
        EXPECT_EQ(xml.fields()[f].name, binary.fields()[f].name);
    for (std::uint32_t r = 0; r < xml.rowCount(); ++r) {
        for (int f = 0; f < int(xml.fields().size()); ++f)
            EXPECT_EQ(valueText(xml.at(r, f)), valueText(binary.at(r, f)))
                << "row " << r + 1 << " field " << f;
    }
}

const char* const kXmlTwins[] = {"country", "reservat"};
INSTANTIATE_TEST_SUITE_P(Samples, XmlTwinTest, ::testing::ValuesIn(kXmlTwins),
                         qimtara::row_names::namedByText(kXmlTwins));

} // namespace
