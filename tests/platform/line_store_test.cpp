// The compact line list keeps lines exactly, empty ones included.
#include "platform/line_store.h"

#include <gtest/gtest.h>

using namespace qimtara;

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
    EXPECT_EQ(store.boxText(), QStringLiteral("41\r\n\r\nالأساس = 6\r\n"));
    EXPECT_EQ(LineStore::fromStringList(store.toStringList()).boxText(), store.boxText());
    store.clear();
    EXPECT_TRUE(store.isEmpty());
    EXPECT_EQ(store.boxText(), QString());
}
