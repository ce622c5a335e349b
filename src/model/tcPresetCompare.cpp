// Row by row comparison of two presets.
#include "model/tcPresetCompare.h"

#include "model/tcSettings.h"

namespace {
QString text_of(const tcString& s)
{
    // Passes the tcString's own length, so every byte becomes one Latin-1 character and the text
    // is not cut short at an embedded zero byte.
    return QString::fromLatin1(s.c_str(), s.length());
}

bool values_differ(const tcSettings& a, const tcSettings& b, uint16_t id)
{
    // The type comes from the parameter table, not from either set; any id whose type is none of
    // the three never counts as a difference.
    switch (param_type(id)) {
    case MAP_TYPE::kFloat:
        // Floats are compared exactly, so two values that print the same text can still mark the
        // row as differing.
        return a.get_value(id) != b.get_value(id);
    case MAP_TYPE::kInt:
        return a.get_int(id) != b.get_int(id);
    case MAP_TYPE::kBool:
        return a.get_flag(id) != b.get_flag(id);
    default:
        return false;
    }
}
} // namespace

QVector<tcPresetCompareRow> compare_presets(const tcPresetSide& left, const tcPresetSide& right,
                                            bool with_secret)
{
    QVector<tcPresetCompareRow> rows;
    const tcPresetSummary& l = *left.summary;
    const tcPresetSummary& r = *right.summary;
    auto summary_row = [&](const char* setting, const QString& a, const QString& b) {
        // Summary rows take id 0, and they differ exactly when their two display strings differ.
        rows.push_back({setting, a, b, a != b, 0});
    };
    summary_row("Name", l.name_qstring(), r.name_qstring());
    summary_row("Num Parameters", QString::number(l.num_main), QString::number(r.num_main));
    summary_row("CRC", QString::asprintf("%08X", l.crc_main), QString::asprintf("%08X", r.crc_main));
    // Walks the processor table in its own order from first_param until next_param answers
    // kParamEnd.
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id)) {
        if (secret(id) && !with_secret)
            continue;
        // The parameter's name is read from the left set only; both value texts come from
        // current_text, which applies the set's display rules.
        rows.push_back({text_of(left.set->name_text(id)), text_of(left.set->current_text(id)),
                        text_of(right.set->current_text(id)), values_differ(*left.set, *right.set, id), id});
    }
    return rows;
}

tcPresetSummary summary_of_settings(const tcSettings& set)
{
    tcPresetSummary s;
    s.clear();
    s.used = 1;
    s.set_checksums(set);
    return s;
}
