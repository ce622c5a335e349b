// The comparison of two presets, row by row, as the difference dialog shows and prints it and as
// `sondrel-tool preset diff` reports it: one code, so the two never disagree.
#pragma once

#include "model/tcPresetSummary.h"

#include <QString>
#include <QVector>

#include <cstdint>

class tcSettings;

struct tcPresetCompareRow
{
    QString setting; // "Name", "Num Parameters", "CRC" or the parameter's name
    QString left;
    QString right;
    bool differs = false;
    uint16_t id = 0; // the parameter's id; 0 for the three summary rows
};

// One side of a comparison: a preset's set and summary (both used, not owned).
struct tcPresetSide
{
    const tcSettings* set;
    const tcPresetSummary* summary;
};

// "Name" (differs when the texts differ), "Num Parameters" (num_main, "%d"), "CRC" (crc_main, "%08X"),
// then one row per processor parameter in table order with both current texts; secret parameters only
// when `with_secret` (factory mode). A parameter row differs when the values differ: floats compared as
// floats, integers and flags as numbers; the texts are never compared.
QVector<tcPresetCompareRow> compare_presets(const tcPresetSide& left, const tcPresetSide& right,
                                            bool with_secret);

// The summary the comparison uses for a set that is no stored preset (the current processor's live
// settings): all zero, used 1, the three checksums and their counts computed from the set.
tcPresetSummary summary_of_settings(const tcSettings& set);
