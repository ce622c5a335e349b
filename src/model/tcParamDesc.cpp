// Processor and global parameter tables, with the direct id index used by every by-id operation.
#include "model/tcParamDesc.h"

#include <array>

namespace {
// Descriptor shorthands: float, integer and flag parameters; X marks a gain that follows the I/O levels.
constexpr tcParamDesc F(uint16_t id, const char* name, float def, float lo, float hi, uint8_t fio = 0)
{
    // Float descriptor: type 1 with the float default and range, every integer and flag field
    // zero, and secret left 0.
    return {id, 1, name, 0, 0, 0, 0, def, lo, hi, fio, 0};
}
// Integer descriptor: type 2 with the raw default and range; the float fields stay zero.
constexpr tcParamDesc I(uint16_t id, const char* name, uint32_t def, uint32_t lo, uint32_t hi)
{
    return {id, 2, name, 0, def, lo, hi, 0.0f, 0.0f, 0.0f, 0, 0};
}
// Flag descriptor: type 3 carrying only its default.
constexpr tcParamDesc B(uint16_t id, const char* name, uint8_t def)
{
    return {id, 3, name, def, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0, 0};
}
// The only follow_io value the table uses, and the one passes_keep_levels compares against.
constexpr uint8_t X = 1;
} // namespace

// Row order is table order, and kProcessorBuild must match it row for row. The terminator at
// position 96 lets next_param on the last id read kParamEnd from Table[i + 1]. Ids must be unique:
// build_index lets a later duplicate overwrite the earlier row's position.
constexpr tcParamDesc kProcessorParams[kProcessorParamCount + 1] = {
    F(0x0102, "Input Gain", 0, -36, 12, X),
    F(0x0103, "Input Gain Ofst", 0, -12, 12, X),
    B(0x0104, "Input ABS Phase", 0),
    B(0x0105, "Input LR Reverse", 0),
    B(0x0106, "Input Mono", 0),
    B(0x0107, "Decorrelator", 0),
    F(0x0180, "Output Gain", -6, -40, 0, X),
    B(0x0204, "Input HPF Stereo", 0),
    B(0x0202, "Input HPF In S", 0),
    B(0x0203, "Input HPF In D", 0),
    F(0x0200, "Input HPF Freq S", 80, 20, 300),
    F(0x0201, "Input HPF Freq D", 80, 20, 300),
    B(0x1280, "EQ Enable", 0),
    B(0x1281, "EQ Post Dynamics", 1),
    F(0x1282, "Para EQ 1 Freq", 800, 20, 20000),
    F(0x1283, "Para EQ 2 Freq", 2800, 20, 20000),
    F(0x1284, "Para EQ 1 BW", 0.5f, 0.2f, 3),
    F(0x1285, "Para EQ 2 BW", 0.67f, 0.2f, 3),
    F(0x1286, "Para EQ 1 Lift", -4, -14, 14),
    F(0x1287, "Para EQ 2 Lift", 3, -14, 14),
    F(0x1288, "Shelf EQ 3 Freq", 50, 20, 200),
    F(0x1289, "Shelf EQ 4 Freq", 8000, 2000, 20000),
    F(0x128A, "Shelf EQ 3 Lift", 6, -14, 14),
    F(0x128B, "Shelf EQ 4 Lift", 8, -14, 14),
    B(0x1400, "AGC In", 0),
    B(0x1401, "Comp In", 0),
    I(0x143B, "AGC/Comp Bands", 2, 0, 2),
    F(0x1403, "3Band XOVR 1-2", 240, 20, 680),
    F(0x1404, "3Band XOVR 2-3", 1000, 720, 20000),
    F(0x143A, "2Band XOVR 1-2", 500, 20, 20000),
    F(0x1433, "AGC Frz Thr", -40, -80, -20),
    F(0x1437, "AGC 1 Frz Offset", 0, -6, 6),
    F(0x1438, "AGC 2 Frz Offset", 0, -6, 6),
    F(0x1439, "AGC 3 Frz Offset", 0, -6, 6),
    F(0x1434, "AGC Frz Delay", 100, 50, 500),
    I(0x1435, "AGC Frz Mode", 1, 0, 1),
    F(0x1436, "AGC Coupling", -6, -6, 0),
    F(0x1402, "AGC Backoff", -3, -6, 0),
    F(0x1407, "AGC Drv", -10, -12, 6),
    F(0x1408, "AGC Makeup", 18, 12, 30),
    F(0x1429, "AGC 1 Atk", 200, 50, 500),
    F(0x142A, "AGC 2 Atk", 200, 50, 500),
    F(0x142B, "AGC 3 Atk", 200, 50, 500),
    F(0x142E, "AGC 1 Rls", 1500, 1000, 7000),
    F(0x142F, "AGC 2 Rls", 1500, 1000, 7000),
    F(0x1430, "AGC 3 Rls", 1500, 1000, 7000),
    F(0x140B, "Comp 1 Thr", -65, -70, -20),
    F(0x140C, "Comp 2 Thr", -65, -70, -20),
    F(0x140D, "Comp 3 Thr", -65, -70, -20),
    F(0x1410, "Comp 1 Rat", 4, 1, 20),
    F(0x1411, "Comp 2 Rat", 4, 1, 20),
    F(0x1412, "Comp 3 Rat", 4, 1, 20),
    F(0x1415, "Comp 1 Atk", 10, 3, 100),
    F(0x1416, "Comp 2 Atk", 10, 3, 100),
    F(0x1417, "Comp 3 Atk", 10, 3, 100),
    F(0x141A, "Comp 1 Rls", 150, 50, 1000),
    F(0x141B, "Comp 2 Rls", 150, 50, 1000),
    F(0x141C, "Comp 3 Rls", 150, 50, 1000),
    F(0x141F, "Comp Out 1 Trim", 0, -6, 6),
    F(0x1420, "Comp Out 2 Trim", 0, -6, 6),
    F(0x1421, "Comp Out 3 Trim", 0, -6, 6),
    F(0x1424, "Comp Diff 1 Trim", 0, -6.5f, 6),
    F(0x1425, "Comp Diff 2 Trim", 0, -6.5f, 6),
    F(0x1426, "Comp Diff 3 Trim", 0, -6.5f, 6),
    B(0x1500, "MB Lim In", 0),
    B(0x1501, "MB Lim Soft", 0),
    B(0x1502, "MB Lim Bass Enh", 0),
    F(0x1511, "MB Lim 1 Thr", 0, -6, 6),
    F(0x1512, "MB Lim 2 Thr", 0, -6, 6),
    F(0x1513, "MB Lim 3 Thr", 0, -18, 6),
    F(0x1521, "MB Lim 1 Atk", 0.5f, 0.3f, 100),
    F(0x1522, "MB Lim 2 Atk", 0.5f, 0.3f, 100),
    F(0x1523, "MB Lim 3 Atk", 0.5f, 0.3f, 100),
    F(0x1531, "MB Lim 1 Rls", 50, 3, 100),
    F(0x1532, "MB Lim 2 Rls", 50, 3, 100),
    F(0x1533, "MB Lim 3 Rls", 50, 3, 100),
    F(0x1541, "MB Lim 1 Trim", 0, -6, 6),
    F(0x1542, "MB Lim 2 Trim", 0, -6, 6),
    F(0x1543, "MB Lim 3 Trim", 0, -6, 6),
    F(0x1600, "Final Lim Clip Drv", 0, -12, 6),
    B(0x1601, "Final Lim In", 0),
    F(0x1602, "Final Lim Attack", 0.5f, 0.2f, 30),
    F(0x1603, "Final Lim Release", 50, 33, 330),
    F(0x1604, "Final Lim Delay Rls", 330, 100, 1000),
    B(0x1605, "Final Lim Delay In", 0),
    B(0x1606, "Final Lim Lookahead", 1),
    I(0x1200, "Tweeker A", 5, 0, 10),
    I(0x1201, "Tweeker B", 5, 0, 10),
    I(0x1202, "Tweeker C", 5, 0, 10),
    I(0x1203, "Tweeker D", 5, 0, 10),
    I(0x1204, "Tweeker E", 5, 0, 10),
    I(0x1205, "Tweeker F", 5, 0, 10),
    I(0x1206, "Tweeker G", 5, 0, 10),
    I(0x1207, "Tweeker H", 5, 0, 10),
    I(0x1208, "Tweeker I", 5, 0, 10),
    I(0x1209, "Tweeker J", 5, 0, 10),
    {kParamEnd, 0, nullptr, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0, 0},
};

namespace {
// Construction list shorthands: the value table a float parameter uses, or its linear steps and format.
constexpr tcParamBuild T(uint16_t id, const tcValueEntry* table, uint32_t count, uint8_t show = kShowPlain)
{
    // A float parameter looked up in a value table of count entries, with no format and no labels.
    return {id, table, count, nullptr, nullptr, show};
}
// A level parameter on the 256-entry level table; show picks the lowest-value text, e.g. kShowOff
// for "Output Gain".
constexpr tcParamBuild LV(uint16_t id, uint8_t show = kShowPlain)
{
    return T(id, kLevelTable, 256, show);
}
constexpr tcParamBuild FQ(uint16_t id)
{
    return T(id, kFrequencyTable, 256);
}
constexpr tcParamBuild TM(uint16_t id)
{
    return T(id, kTimeTable, 256);
}
// A linear float: there is no table, and count holds the step count instead. A nonzero count is
// what marks the row as a float for the static_assert below.
constexpr tcParamBuild LIN(uint16_t id, uint32_t steps, const char* format)
{
    return {id, nullptr, steps, format, nullptr, kShowPlain};
}
constexpr tcParamBuild CH(uint16_t id, const char* const* labels)
{
    return {id, nullptr, 0, nullptr, labels, kShowPlain};
}
// A flag: nothing beyond the id; count 0.
constexpr tcParamBuild FL(uint16_t id)
{
    return {id, nullptr, 0, nullptr, nullptr, kShowPlain};
}
// A tweak integer shown as "[%d]"; count 0, as for other integers.
constexpr tcParamBuild TW(uint16_t id)
{
    return {id, nullptr, 0, nullptr, nullptr, kShowBracketed};
}
} // namespace

// One row per kProcessorParams row, same index, same id.
constexpr tcParamBuild kProcessorBuild[kProcessorParamCount] = {
    LV(0x0102),
    LV(0x0103),
    FL(0x0104),
    FL(0x0105),
    FL(0x0106),
    FL(0x0107),
    LV(0x0180, kShowOff),
    FL(0x0204),
    FL(0x0202),
    FL(0x0203),
    FQ(0x0200),
    FQ(0x0201),
    FL(0x1280),
    FL(0x1281),
    FQ(0x1282),
    FQ(0x1283),
    T(0x1284, kBandwidthTable, 128),
    T(0x1285, kBandwidthTable, 128),
    LV(0x1286),
    LV(0x1287),
    FQ(0x1288),
    FQ(0x1289),
    LV(0x128A),
    LV(0x128B),
    FL(0x1400),
    FL(0x1401),
    CH(0x143B, kBandCountLabels),
    FQ(0x1403),
    FQ(0x1404),
    FQ(0x143A),
    LV(0x1433, kShowOff),
    LV(0x1437),
    LV(0x1438),
    LV(0x1439),
    TM(0x1434),
    CH(0x1435, kFreezeModeLabels),
    LV(0x1436),
    LIN(0x1402, 60, "% +6.1fdB"),
    LV(0x1407),
    LV(0x1408),
    TM(0x1429),
    TM(0x142A),
    TM(0x142B),
    TM(0x142E),
    TM(0x142F),
    TM(0x1430),
    T(0x140B, kThresholdTable, 256),
    T(0x140C, kThresholdTable, 256),
    T(0x140D, kThresholdTable, 256),
    T(0x1410, kRatioTable, 256),
    T(0x1411, kRatioTable, 256),
    T(0x1412, kRatioTable, 256),
    TM(0x1415),
    TM(0x1416),
    TM(0x1417),
    TM(0x141A),
    TM(0x141B),
    TM(0x141C),
    LV(0x141F),
    LV(0x1420),
    LV(0x1421),
    LV(0x1424, kShowMono),
    LV(0x1425, kShowMono),
    LV(0x1426, kShowMono),
    FL(0x1500),
    FL(0x1501),
    FL(0x1502),
    LV(0x1511),
    LV(0x1512),
    LV(0x1513),
    TM(0x1521),
    TM(0x1522),
    TM(0x1523),
    TM(0x1531),
    TM(0x1532),
    TM(0x1533),
    LV(0x1541),
    LV(0x1542),
    LV(0x1543),
    LIN(0x1600, 360, "% +6.2fdB"),
    FL(0x1601),
    TM(0x1602),
    TM(0x1603),
    TM(0x1604),
    FL(0x1605),
    FL(0x1606),
    TW(0x1200),
    TW(0x1201),
    TW(0x1202),
    TW(0x1203),
    TW(0x1204),
    TW(0x1205),
    TW(0x1206),
    TW(0x1207),
    TW(0x1208),
    TW(0x1209),
};

namespace {
// Runs at compile time, so a row added to or dropped from either list fails the build. A missing
// row leaves a zeroed descriptor whose id is 0, and the terminator then no longer sits at index
// 96.
constexpr bool build_list_matches_table()
{
    for (int i = 0; i < kProcessorParamCount; ++i) {
        const tcParamDesc& d = kProcessorParams[i];
        const tcParamBuild& b = kProcessorBuild[i];
        // Ids must agree at each index, because by-id code finds the build row by the same
        // param_index.
        if (d.id != b.id)
            return false;
        // Floats have a table size or steps; integers and flags have neither. (The count alone is
        // checked: comparing a table's address is not a constant expression under GCC's UBSan.)
        if ((d.type == 1) != (b.count != 0))
            return false;
    }
    // The terminator must sit exactly after the 96 rows, or next_param and param_count would run
    // past the real entries.
    return kProcessorParams[kProcessorParamCount].id == kParamEnd;
}
static_assert(build_list_matches_table(), "construction list out of step with the parameter table");
} // namespace

// Row order must agree with global_param_index: StdAlone at 0, RemotePw at 1, since
// next_global_param reads the row after. RemotePw may take any 32-bit value; both defaults are 0.
constexpr tcGlobalDesc kGlobalParams[kGlobalParamCount + 1] = {
    {kIdStdAlone, 3, "StdAlone", 0, 0, 0, 0, 0.0f, 0.0f, 0.0f},
    {kIdRemotePw, 2, "RemotePw", 0, 0, 0, 0xFFFFFFFFu, 0.0f, 0.0f, 0.0f},
    {kParamEnd, 0, nullptr, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f},
};

namespace {
// Two-level direct index: the id's high byte picks one of the processing blocks, the low byte the
// position within it. Both levels are built at compile time from the table above.
constexpr int kBlockCount = 6;

// int8_t positions reach 127, which is enough for 96 rows; -1 marks an empty slot.
struct tcIdIndex
{
    std::array<uint8_t, 256> block{}; // 0: no parameter has this high byte; else block number + 1
    std::array<std::array<int8_t, 256>, kBlockCount> position{};
};

// Blocks are numbered in order of first appearance. 0x0102 opens block 1 with position[0][0x02] =
// 0, 0x0180 lands at position[0][0x80] = 6, and 0x0204 opens block 2 at row 7. The tweaks (0x12xx)
// reuse the block opened by 0x1280.
constexpr tcIdIndex build_index()
{
    tcIdIndex index{};
    for (auto& row : index.position)
        row.fill(-1);
    int blocks = 0;
    for (int i = 0; kProcessorParams[i].id != kParamEnd; ++i) {
        const int high = kProcessorParams[i].id >> 8;
        if (index.block[high] == 0)
            index.block[high] = static_cast<uint8_t>(++blocks);
        index.position[index.block[high] - 1][kProcessorParams[i].id & 0xFF] = static_cast<int8_t>(i);
    }
    return index;
}

// Counted separately so the static_assert can fail before build_index writes past its six rows.
// The six high bytes are 0x01, 0x02, 0x12, 0x14, 0x15 and 0x16.
constexpr int count_blocks()
{
    std::array<bool, 256> seen{};
    int blocks = 0;
    for (int i = 0; kProcessorParams[i].id != kParamEnd; ++i) {
        if (!seen[kProcessorParams[i].id >> 8]) {
            seen[kProcessorParams[i].id >> 8] = true;
            ++blocks;
        }
    }
    return blocks;
}
static_assert(count_blocks() == kBlockCount, "a new processing block needs a row in the id index");

constexpr tcIdIndex kIdIndex = build_index();
} // namespace

// Example: 0x1433 has high byte 0x14, which is block 4, and position[3][0x33] = 30, "AGC Frz Thr".
// 0x0300, 0x8001 and kParamEnd all find a zero block byte and give -1.
int param_index(uint16_t id)
{
    const uint8_t block = kIdIndex.block[id >> 8];
    return block ? kIdIndex.position[block - 1][id & 0xFF] : -1;
}

namespace {
// The lookups both descriptor tables offer, over a table ended by kParamEnd and the function giving
// an id's position in it.
template <class Desc, const Desc* Table, int (*Index)(uint16_t)>
struct tcDescLookup
{
    static uint16_t first() { return Table[0].id; }
    // For the last real id, Table[i + 1] is the terminator, so the answer is kParamEnd. An unknown
    // id also gives kParamEnd, so a walk can never restart mid-table.
    static uint16_t next(uint16_t id)
    {
        const int i = Index(id);
        return i < 0 ? kParamEnd : Table[i + 1].id;
    }
    static const Desc* find(uint16_t id)
    {
        const int i = Index(id);
        return i < 0 ? nullptr : &Table[i];
    }
    static uint8_t type(uint16_t id)
    {
        const int i = Index(id);
        return i < 0 ? kNoParamType : static_cast<uint8_t>(Table[i].type);
    }
    // Walks to the terminator on every call rather than returning the constant count.
    static int count()
    {
        int n = 0;
        while (Table[n].id != kParamEnd)
            ++n;
        return n;
    }
};

using tcProcessorLookup = tcDescLookup<tcParamDesc, kProcessorParams, &param_index>;
using tcGlobalLookup = tcDescLookup<tcGlobalDesc, kGlobalParams, &global_param_index>;
} // namespace

uint16_t first_param()
{
    return tcProcessorLookup::first();
}

uint16_t next_param(uint16_t id)
{
    return tcProcessorLookup::next(id);
}

const tcParamDesc* find_param(uint16_t id)
{
    return tcProcessorLookup::find(id);
}

uint8_t param_type(uint16_t id)
{
    return tcProcessorLookup::type(id);
}

int param_count()
{
    return tcProcessorLookup::count();
}

// 1 only for the three X gains 0x0102, 0x0103 and 0x0180; 0 for every other id and for unknown
// ids.
uint8_t follow_io(uint16_t id)
{
    const int i = param_index(id);
    return i < 0 ? 0 : kProcessorParams[i].follow_io;
}

uint8_t secret(uint16_t id)
{
    const int i = param_index(id);
    return i < 0 ? 0 : kProcessorParams[i].secret;
}

// With options 2, id 0x0180 gives false and 0x1433 gives true; with options 0, every id passes.
bool passes_keep_levels(uint16_t id, uint32_t options)
{
    return !((options & kOptionKeepLevels) && follow_io(id) == 1);
}

// ---- globals

int global_param_index(uint16_t id)
{
    // A switch rather than the direct index, since only two ids exist; its answers double as row
    // positions in kGlobalParams.
    switch (id) {
    case kIdStdAlone:
        return 0;
    case kIdRemotePw:
        return 1;
    default:
        return -1;
    }
}

uint16_t first_global_param()
{
    return tcGlobalLookup::first();
}

uint16_t next_global_param(uint16_t id)
{
    return tcGlobalLookup::next(id);
}

const tcGlobalDesc* find_global_param(uint16_t id)
{
    return tcGlobalLookup::find(id);
}

uint8_t global_param_type(uint16_t id)
{
    return tcGlobalLookup::type(id);
}

int global_param_count()
{
    return tcGlobalLookup::count();
}
