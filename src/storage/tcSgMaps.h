// tcSgMaps: the parameter map file loader ("Sondrel_sgmap.bin"): the ten tweak tables and the map version.
#pragma once

#include "storage/tcXmlData.h"

#include <cstdint>
#include <vector>

// A named parameter id declared by a "sid" element.
struct tcSgSid
{
    tcString name;
    uint32_t id = 0;
};

// One parameter moved by a tweak knob: its engineering value for tweak positions 0 to 10.
struct tcSgAdjust
{
    enum
    {
        kNone = 0,
        kRelative = 1,
        kAbsolute = 2
    };
    static constexpr int kPositions = 11;

    uint16_t param_id = 0; // 0 when the file names an unknown sid: applying it changes nothing
    int32_t type = kNone;
    float values[kPositions] = {};
};

struct tcSgMapTable
{
    tcString name;
    int32_t offset = 0;
    std::vector<tcSgAdjust> adjusts;
};

class tcSgMaps : public tcXmlDataCrypt
{
public:
    static constexpr int kTables = 10;
    static constexpr char kProduct[] = "Sondrel";
    static constexpr char kFileName[] = "Sondrel_sgmap.bin";
    static constexpr char kLogName[] = "Sondrel_sgmap.log";

    // With a log path, the file is truncated and both log sinks point at it from now on.
    explicit tcSgMaps(const char* map_path, const char* log_path = nullptr);
    ~tcSgMaps() override;

    int read() override;
    const tcSgMapTable* get_table(int n) const;
    uint16_t map_version() const { return m_map_version; }
    const tcString& product() const { return m_product; }
    const tcString& file_version_text() const { return m_file_version; }
    const std::vector<tcSgSid>& names() const { return m_names; }
    const tcString& log_path() const { return m_log_path; }

    void on_reset() override;
    const tcXmlState* grammar() const override;

    // The map version rule of "mapver": hexadecimal, low 16 bits, 0 becomes 1, above 4095 becomes 4095.
    static uint16_t parse_map_version(const char* text);
    // The "val" rule: split at every ",", empty pieces kept in place, missing pieces 0, extra pieces ignored.
    static void parse_values(const char* text, float (&values)[tcSgAdjust::kPositions]);

private:
    friend struct tcSgMapsGrammar;

    std::vector<tcSgSid> m_names;
    tcSgMapTable m_tables[kTables];
    uint16_t m_map_version = 1;
    tcString m_product;
    tcString m_file_version;
    tcString m_log_path;

    // Only while parsing.
    tcSgSid m_sid;
    tcSgAdjust m_adjust;
    tcSgMapTable* m_chosen = nullptr;
    tcString m_pending_name;
    int32_t m_pending_offset = 0;
};
