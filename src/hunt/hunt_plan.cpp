// The numbering of tiles: global tile t is segment t / (|A|·|B|), then a and b in order.
#include "hunt/hunt_plan.h"

namespace qimtara::hunt {

HuntPlan::HuntPlan(const HuntBox& box, Shard shard)
    : m_box(box)
    , m_shard(shard)
{
    // Each width is at most 2^62 once the box has passed tripleCount().
    m_bWidth = quint64(box.b.width());
    m_tilesPerSegment = quint64(box.a.width()) * m_bWidth;
    const quint64 cWidth = quint64(box.c.width());
    m_segments = (cWidth + kSegmentSize - 1) / kSegmentSize;
    const quint64 allTiles = m_segments * m_tilesPerSegment;
    m_localTiles = shardTilesBelow(allTiles);
    // Every segment is full but the last.
    const quint64 lastSize = cWidth - (m_segments - 1) * kSegmentSize;
    const quint64 tilesBeforeLast = shardTilesBelow(allTiles - m_tilesPerSegment);
    m_localTriples = tilesBeforeLast * kSegmentSize + (m_localTiles - tilesBeforeLast) * lastSize;
}

quint64 HuntPlan::shardTilesBelow(quint64 end) const
{
    return end > m_shard.index ? (end - m_shard.index - 1) / m_shard.count + 1 : 0;
}

bool HuntPlan::holds(qint64 a, qint64 b, qint64 c) const
{
    const quint64 segment = (quint64(c) - quint64(m_box.c.low)) / kSegmentSize;
    const quint64 inSegment
        = (quint64(a) - quint64(m_box.a.low)) * m_bWidth + (quint64(b) - quint64(m_box.b.low));
    return (segment * m_tilesPerSegment + inSegment) % m_shard.count == m_shard.index;
}

void HuntPlan::segmentBounds(quint64 segment, qint64& low, qint64& high) const
{
    low = qint64(quint64(m_box.c.low) + segment * kSegmentSize);
    const quint64 left = quint64(m_box.c.high) - quint64(low); // c values after low
    high = left < kSegmentSize ? m_box.c.high : qint64(quint64(low) + kSegmentSize - 1);
}

Tile HuntPlan::tile(quint64 localIndex) const
{
    const quint64 global = m_shard.index + localIndex * m_shard.count;
    const quint64 inSegment = global % m_tilesPerSegment;
    Tile tile;
    tile.segment = global / m_tilesPerSegment;
    tile.a = qint64(quint64(m_box.a.low) + inSegment / m_bWidth);
    tile.b = qint64(quint64(m_box.b.low) + inSegment % m_bWidth);
    segmentBounds(tile.segment, tile.cLow, tile.cHigh);
    return tile;
}

} // namespace qimtara::hunt
