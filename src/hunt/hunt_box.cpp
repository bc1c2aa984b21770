// The size of a hunt's box, checked step by step so that no product can overflow.
#include "hunt/hunt_box.h"

namespace qimtara::hunt {

std::optional<quint64> tripleCount(const HuntBox& box)
{
    UInt128 count = 1;
    for (const CoefficientRange* range : {&box.a, &box.b, &box.c}) {
        if (range->reversed() || range->width() > kMaxTriples)
            return std::nullopt;
        count *= range->width(); // both factors are at most 2^62: no overflow of 128 bits
        if (count > kMaxTriples)
            return std::nullopt;
    }
    return quint64(count);
}

} // namespace qimtara::hunt
