// Box lines: the free text store keeps lines exactly, empty ones included; a box's stretches give
// back the lines of their sources in order, and continuing a stretch costs no memory.
#include "platform/box_lines.h"
#include "platform/chunked_array.h"
#include "platform/line_store.h"

#include <gtest/gtest.h>

using namespace qimtara;

namespace {

// A source that makes its lines: "n<index>".
class NumberedLines : public LineSource {
public:
    explicit NumberedLines(qsizetype count)
        : m_count(count)
    {
    }
    qsizetype size() const override { return m_count; }
    QStringView line(qsizetype index, QString& scratch) const override
    {
        scratch = QStringLiteral("n%1").arg(index);
        return scratch;
    }
    qsizetype memoryBytes() const override { return 0; }

private:
    qsizetype m_count;
};

} // namespace

TEST(LineStore, KeepsLinesAndBuildsTheBoxText)
{
    LineStore store;
    store.append(u"41");
    store.append(u"");
    store.append(QStringLiteral("الأساس = 6"));
    ASSERT_EQ(store.size(), 3);
    EXPECT_EQ(store.at(0), u"41");
    EXPECT_TRUE(store.at(1).isEmpty());
    EXPECT_EQ(store.last(), QStringLiteral("الأساس = 6"));
    EXPECT_EQ(store.lineText(2), QStringLiteral("الأساس = 6"));
    EXPECT_EQ(store.boxText(), QStringLiteral("41\r\n\r\nالأساس = 6\r\n"));
    EXPECT_EQ(LineStore::fromStringList(store.toStringList()).boxText(), store.boxText());
    store.clear();
    EXPECT_TRUE(store.isEmpty());
    EXPECT_EQ(store.boxText(), QString());
}

TEST(BoxLines, StretchesOfSourcesAndFreeTextInOrder)
{
    const auto numbered = std::make_shared<NumberedLines>(1000);
    BoxLines box;
    box.appendText(u"2");
    box.appendLinesOf(numbered, 10, 3); // n10 n11 n12
    box.appendLineOf(numbered, 13); // continues the stretch
    box.appendText(u"free");
    box.appendLineOf(numbered, 500);
    box.appendLineOf(numbered, 499); // not a continuation: a stretch of its own
    box.appendText(u"");

    EXPECT_EQ(box.toStringList(), (QStringList{"2", "n10", "n11", "n12", "n13", "free", "n500", "n499", ""}));
    EXPECT_EQ(box.boxText(), QStringLiteral("2\r\nn10\r\nn11\r\nn12\r\nn13\r\nfree\r\nn500\r\nn499\r\n\r\n"));
    EXPECT_EQ(box.lineText(4), QStringLiteral("n13"));

    box.clear();
    EXPECT_TRUE(box.isEmpty());
    box.appendLineOf(numbered, 7);
    EXPECT_EQ(box.toStringList(), QStringList{"n7"});
}

TEST(BoxLines, ContinuingAStretchHoldsNothingMore)
{
    const auto numbered = std::make_shared<NumberedLines>(1'000'000);
    BoxLines box;
    box.appendLineOf(numbered, 0);
    const qsizetype held = box.memoryBytes();
    for (qsizetype index = 1; index < 1'000'000; ++index)
        box.appendLineOf(numbered, index);
    EXPECT_EQ(box.size(), 1'000'000);
    EXPECT_EQ(box.memoryBytes(), held);
    EXPECT_EQ(box.lineText(999'999), QStringLiteral("n999999"));
}

TEST(ChunkedArray, GrowsByChunksAndKeepsEveryValue)
{
    ChunkedArray<qint32> values;
    const qsizetype count = 3 * qsizetype(ChunkedArray<qint32>::kChunkSize) + 5;
    for (qsizetype index = 0; index < count; ++index)
        values.push_back(qint32(index * 7 - 3));
    ASSERT_EQ(values.size(), count);
    for (qsizetype index : {qsizetype(0), qsizetype(16383), qsizetype(16384), count - 1})
        EXPECT_EQ(values[index], qint32(index * 7 - 3)) << index;
    EXPECT_EQ(values.back(), qint32((count - 1) * 7 - 3));
    // Four chunks of 64 KiB and their table: never a doubled copy.
    EXPECT_LT(values.memoryBytes(), 4 * 65536 + 256);
    values.clear();
    EXPECT_TRUE(values.isEmpty());
}
