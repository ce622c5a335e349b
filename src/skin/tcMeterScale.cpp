// tcMeterScale: the style table and the level-table and tick arithmetic of meters.
#include "skin/tcMeterScale.h"

#include <cstring>

namespace {
// A style's number is its place here (0 VU30 to 8 GR30), and the section and peak functions switch
// on those numbers.
const tcMeterStyle kStyles[kMeterStyleCount] = {
    {"VU30", 30, kMeterT30, {"+20", "+17", "+14", "+11", "+8", "+5", "+2", "-1", "-4", "-7", "-10"}},
    {"VU40", 40, kMeterT40, {"+20", "+16", "+12", "+8", "+4", "0", "-4", "-8", "-12", "-16", "-20"}},
    {"VU60", 60, kMeterT60, {"+20", "+14", "+8", "+2", "-4", "-10", "-16", "-22", "-28", "-34", "-40"}},
    {"VUFS30", 30, kMeterT30, {"0", "-3", "-6", "-9", "-12", "-15", "-18", "-21", "-24", "-27", "-30"}},
    {"VUFS40", 40, kMeterT40, {"0", "-4", "-8", "-12", "-16", "-20", "-24", "-28", "-32", "-36", "-40"}},
    {"VUFS60", 60, kMeterT60, {"0", "-6", "-12", "-18", "-24", "-30", "-36", "-42", "-48", "-54", "-60"}},
    {"GR15", 15, kMeterG15, {"0", "", "-3", "", "-6", "", "-9", "", "-12", "", "-15"}},
    {"GR20", 20, kMeterG20, {"0", "-2", "-4", "-6", "-8", "-10", "-12", "-14", "-16", "-18", "-20"}},
    {"GR30", 30, kMeterG30, {"0", "-3", "-6", "-9", "-12", "-15", "-18", "-21", "-24", "-27", "-30"}},
};

// The ranges are indexed in tcMeterTable order.
const int kTableRanges[kMeterTableCount] = {30, 40, 60, 15, 20, 30};
} // namespace

const tcMeterStyle& meter_style(int style)
{
    if (style < 0 || style >= kMeterStyleCount)
        style = 0;
    return kStyles[style];
}

int meter_style_of(const char* keyword)
{
    // The keyword must match exactly, including case.
    for (int i = 0; i < kMeterStyleCount; ++i) {
        if (std::strcmp(kStyles[i].keyword, keyword) == 0)
            return i;
    }
    return -1;
}

int meter_table_range(int table)
{
    // An unknown table reads as a 30 dB range.
    return table >= 0 && table < kMeterTableCount ? kTableRanges[table] : 30;
}

int meter_table_entry(int v, int length, int range, bool vertical)
{
    const double d = (255 - v) * 0.25;
    // Horizontal example: width 101, range 30, byte 195 gives D 15 and scaled int(100 * 15 / 30 +
    // 0.5) = 50, so the entry is 51. Byte 255 gives 0 when vertical and the full width when
    // horizontal.
    const int scaled = int((length - 1) * d / range + 0.5);
    return vertical ? scaled : length - scaled;
}

void build_meter_tables(tcMeterLevelTables& tables, int bar_width, int bar_height, bool vertical)
{
    const int length = vertical ? bar_height : bar_width;
    for (int t = 0; t < kMeterTableCount; ++t) {
        for (int v = 0; v < 256; ++v)
            tables[t][v] = meter_table_entry(v, length, kTableRanges[t], vertical);
    }
}

void build_meter_ticks(std::array<int, kMeterTicks>& vert, std::array<int, kMeterTicks>& horz, int bar_width,
                       int bar_height, bool vertical)
{
    vert.fill(0);
    horz.fill(0);
    for (int k = 0; k < kMeterTicks; ++k) {
        // Example: height 201 puts tick k at 20k; width 101 puts it at 101 - 10k.
        if (vertical)
            vert[k] = int((bar_height - 1) * k / 10.0 + 0.5);
        else
            horz[k] = bar_width - int((bar_width - 1) * k / 10.0 + 0.5);
    }
}

tcMeterSections meter_bar_sections(int style)
{
    // The 60 dB styles (2, 5) use sections 3 and 2, the gain-reduction styles 4 and 5, and the
    // others 1 and 0.
    switch (style) {
    case 2:
    case 5:
        return {3, 2};
    case 6:
    case 7:
    case 8:
        return {4, 5};
    default:
        return {1, 0};
    }
}

tcMeterSections meter_ovr_sections(int style)
{
    switch (style) {
    case 2:
    case 5:
        return {2, 3};
    case 7:
    case 8:
        return {4, 5};
    default: // the 30 and 40 dB styles and GR15
        return {0, 1};
    }
}

bool meter_has_peak(int style)
{
    // Only styles 0 to 5 show a peak marker; any other number has none.
    return style >= 0 && style <= 5;
}
