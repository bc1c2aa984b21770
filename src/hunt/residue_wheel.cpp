// The Chinese remainder table of the wheel, filled by walking 0 .. 209 once.
#include "hunt/residue_wheel.h"

#include <array>

namespace qimtara::hunt {
namespace {

struct WheelTable {
    std::array<quint8, kWheel> residue{};

    constexpr WheelTable()
    {
        for (int r = 0; r < kWheel; ++r)
            residue[std::size_t(index(r % 2, r % 3, r % 5, r % 7))] = quint8(r);
    }

    static constexpr int index(int r2, int r3, int r5, int r7) { return ((r2 * 3 + r3) * 5 + r5) * 7 + r7; }
};

constexpr WheelTable kWheelTable;

} // namespace

int wheelResidue(int r2, int r3, int r5, int r7)
{
    return kWheelTable.residue[std::size_t(WheelTable::index(r2, r3, r5, r7))];
}

} // namespace qimtara::hunt
