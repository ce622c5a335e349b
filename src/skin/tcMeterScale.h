// tcMeterScale: meter styles with their ranges and scale labels, and the level-to-pixel arithmetic
// of meter bars (level tables and tick positions), kept free of widgets.
#pragma once

#include <array>

// Level tables of a meter, one per range: T30, T40, T60 serve the VU and VUFS styles, G15, G20,
// G30 the gain-reduction styles.
enum tcMeterTable
{
    kMeterT30 = 0,
    kMeterT40,
    kMeterT60,
    kMeterG15,
    kMeterG20,
    kMeterG30,
    kMeterTableCount
};

// One meter style: its keyword, range in dB, level table and the 11 scale labels (top or right
// end first; an empty text is no label).
struct tcMeterStyle
{
    const char* keyword;
    int range;
    int table;
    const char* labels[11];
};

constexpr int kMeterStyleCount = 9;
constexpr int kMeterTicks = 11;
constexpr int kMeterNoPeak = 255;

// Style by number 0 to 8 ("VU30" .. "GR30"); any other number reads as style 0.
const tcMeterStyle& meter_style(int style);
// The style number of a keyword, or -1 when the text is none of them.
int meter_style_of(const char* keyword);
// Range in dB of each level table.
int meter_table_range(int table);

using tcMeterLevelTable = std::array<int, 256>;
using tcMeterLevelTables = std::array<tcMeterLevelTable, kMeterTableCount>;

// One table entry. A byte v is D = (255 - v) * 0.25 dB down. Vertical bars store the unlit rows
// at the top, U = trunc((L - 1) * D / R + 0.5); horizontal bars the lit columns from the left,
// G = W - trunc((W - 1) * D / R + 0.5). Height 201, range 30: byte 135 (30 dB) gives 200.
int meter_table_entry(int v, int length, int range, bool vertical);
// All six tables for a bar section of the given size.
void build_meter_tables(tcMeterLevelTables& tables, int bar_width, int bar_height, bool vertical);
// The 11 tick positions of the scale labels along the bar: vertical meters fill `vert`,
// horizontal ones `horz`; the other array is set to 0.
void build_meter_ticks(std::array<int, kMeterTicks>& vert, std::array<int, kMeterTicks>& horz, int bar_width,
                       int bar_height, bool vertical);

// Bar sections of the six-section bar strip drawn for the unlit part (A) and the lit part (B).
// Level bars: A unlit, B lit; gain-reduction bars: A lit (4), B unlit (5).
struct tcMeterSections
{
    int a;
    int b;
};
tcMeterSections meter_bar_sections(int style);
// Overload indicator sections of a style: lit and unlit.
tcMeterSections meter_ovr_sections(int style);
// Styles 0 to 5 (VU and VUFS) show a peak marker.
bool meter_has_peak(int style);
