// Meter block routing: the bytes of each main-screen meter for one processor.
#include "groups/tcMeterBlock.h"

#include <cstring>

namespace meter_block {
namespace {
struct Route
{
    int meter;
    int levels; // offset of processor 0's first byte
    int holds;  // offset of the hold bytes, or -1: holds are 0xFF
    int width;  // bytes per processor
    bool all;   // every processor's bytes (16), not only p's
};
const Route kRoutes[] = {
    {1017, kSet1Levels, kSet1Holds, 2, false}, // "METER_INP"
    {1021, kSet2Levels, kSet2Holds, 2, false}, // "METER_OUT"
    {1019, kSet4, -1, 3, false},               // "METER_LIM"
    {1020, kSet5, -1, 1, false},               // "METER_FIN"
    {1035, kSet1Levels, kSet1Holds, 2, true},  // "METER_INP_CHAN"
    {1036, kSet2Levels, kSet2Holds, 2, true},  // "METER_OUT_CHAN"
};
constexpr int kAgcMeter = 1018; // "METER_AGC"
} // namespace

bool channels_for(int meter, const uint8_t* block, int p, Channels* out)
{
    std::memset(out->levels, 0, sizeof out->levels);
    std::memset(out->holds, 0xFF, sizeof out->holds);
    if (p < 0 || p >= kProcessors)
        return false;
    if (meter == kAgcMeter) {
        // Six channels: 3a[0], 3b[0], 3a[1], 3b[1], 3a[2], 3b[2] of processor p.
        for (int k = 0; k < 3; ++k) {
            out->levels[2 * k] = block[kSet3a + 3 * p + k];
            out->levels[2 * k + 1] = block[kSet3b + 3 * p + k];
        }
        return true;
    }
    for (const Route& r : kRoutes) {
        if (r.meter != meter)
            continue;
        const int first = r.all ? 0 : r.width * p;
        const int count = r.all ? r.width * kProcessors : r.width;
        std::memcpy(out->levels, block + r.levels + first, size_t(count));
        if (r.holds >= 0)
            std::memcpy(out->holds, block + r.holds + first, size_t(count));
        return true;
    }
    return false;
}
} // namespace meter_block
