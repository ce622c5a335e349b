// Table search of the continuous parameters and the choice label lists.
#include "model/tcValueTables.h"

#include <cmath>

const char* const kBandCountLabels[3] = {"Broadband", "2 Band", "3 Band"};
const char* const kFreezeModeLabels[2] = {"Ooze", "Gate"};

int table_depth(uint32_t count)
{
    for (int depth = 2; depth <= 12; ++depth) {
        if (count == (1u << depth))
            return depth;
    }
    return 0;
}

uint32_t nearest_entry(const tcValueEntry* table, uint32_t count, int depth, float value)
{
    if (depth <= 0 || !table)
        return 0;
    uint32_t mask = 1u << (depth - 1);
    while (mask >= count)
        mask >>= 1;
    uint32_t c = 0;
    for (; mask != 0; mask >>= 1) {
        // The bound only matters for a depth that does not match the count.
        if ((c | mask) < count && !(value < table[c | mask].value))
            c |= mask;
    }
    if (c + 1 < count) {
        const float below = std::fabs(value - table[c].value);
        const float above = std::fabs(value - table[c + 1].value);
        if (above < below)
            return c + 1;
    }
    return c;
}
