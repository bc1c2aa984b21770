// How a box is cut into work: the c range into segments, and the box into tiles (one a, one b,
// one segment of c). Tiles are numbered segment by segment, so that consecutive tiles share the
// segment's list of prime c; a shard I/N takes the tiles whose number is I modulo N.
#pragma once

#include "hunt/hunt_box.h"

namespace qimtara::hunt {

struct Shard {
    quint64 index = 0;
    quint64 count = 1;
};

struct Tile {
    qint64 a = 0;
    qint64 b = 0;
    quint64 segment = 0; // which segment of the c range
    qint64 cLow = 0;
    qint64 cHigh = 0; // inclusive

    quint64 triples() const { return quint64(cHigh - cLow) + 1; }
};

class HuntPlan {
public:
    // The c values of one segment; small enough that a tile takes well under a millisecond.
    static constexpr quint64 kSegmentSize = 4096;

    // box: ranges in order, at most kMaxTriples triples; shard: index < count.
    HuntPlan(const HuntBox& box, Shard shard);

    const HuntBox& box() const { return m_box; }
    Shard shard() const { return m_shard; }

    // The tiles of this shard, numbered 0 .. tileCount() - 1.
    quint64 tileCount() const { return m_localTiles; }
    Tile tile(quint64 localIndex) const;
    // The triples of this shard's tiles.
    quint64 tripleCount() const { return m_localTriples; }
    // Whether the triple, one of the box's, lies in this shard's tiles.
    bool holds(qint64 a, qint64 b, qint64 c) const;
    // The c bounds of one segment.
    void segmentBounds(quint64 segment, qint64& low, qint64& high) const;

private:
    // Tiles of the whole box numbered below end that belong to this shard.
    quint64 shardTilesBelow(quint64 end) const;

    HuntBox m_box;
    Shard m_shard;
    quint64 m_bWidth = 1;
    quint64 m_tilesPerSegment = 1; // one per (a, b)
    quint64 m_segments = 1;
    quint64 m_localTiles = 0;
    quint64 m_localTriples = 0;
};

} // namespace qimtara::hunt
