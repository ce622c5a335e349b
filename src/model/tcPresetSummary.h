// tcPresetSummary: the fixed 160-byte summary that travels with every preset (name, lock state,
// checksums, the unit's own fields and the preset type). Plain record; no lock of its own.
#pragma once

#include "base/tcString.h"

#include <QString>

#include <cstddef>
#include <cstdint>

class tcSettings;

inline constexpr int kPresetNameLength = 40;
inline constexpr int kOpaqueLength = 40;

// Preset types kept in sg_flag; 1 .. 4095 is the version of the parameter map file a preset was made with.
inline constexpr int16_t kSgLegacy = 0;
inline constexpr int16_t kSgFactory = -1;
inline constexpr int16_t kSgFullEditor = -2;
inline constexpr int kSgMaxMapVersion = 4095;

// Lock states.
inline constexpr uint8_t kLockNone = 0;
inline constexpr uint8_t kLockLocked = 1;
inline constexpr uint8_t kLockFactory = 2;
inline constexpr uint8_t kLockFourth = 3;

struct tcPresetSummary
{
    char name[kPresetNameLength]; // 8-bit text padded with zero bytes; 40 characters have no terminator
    uint8_t used;                 // 1 when the entry holds a preset
    uint8_t lock;                 // kLockNone .. kLockFourth
    uint16_t spare;               // only copied and compared
    uint32_t crc_main;
    uint32_t crc_follow_io;
    uint32_t crc_secret;
    uint32_t crc_unit; // reported by the unit, never computed here
    uint16_t num_main;
    uint16_t num_follow_io;
    uint16_t num_secret;
    uint16_t num_unit;
    uint32_t unit_word1; // reported by the unit; written as 0 to preset files
    uint32_t unit_word2;
    uint8_t opaque_a[kOpaqueLength]; // kept for the unit unchanged; complemented in files and on the wire
    uint8_t opaque_b[kOpaqueLength];
    int16_t sg_flag; // kSgLegacy, kSgFactory, kSgFullEditor or a map version
    uint16_t filler;

    // A new summary: all zero except used 1, spare 1 and sg_flag -1.
    tcPresetSummary();

    // All 160 bytes zero (an empty directory row).
    void clear();
    // The first 40 characters of text, zero padded.
    void set_name(const char* text);
    void set_name(const QString& text); // converted to 8-bit (Latin-1)
    // The 40 name bytes with a terminator added.
    tcString name_text() const;
    QString name_qstring() const;

    // Copies name, used, lock, spare, the four checksums, the four counts and sg_flag; leaves unit_word1,
    // unit_word2 and the two opaque blocks of this summary as they are.
    void copy_from(const tcPresetSummary& other);
    // Names agree in their first 40 characters and every field that copy_from copies is equal.
    bool same_as(const tcPresetSummary& other) const;
    // Stores the three checksums and counts of a set.
    void set_checksums(const tcSettings& set);

    // "Legacy Preset", "GUI Pro Tweeked", "Factory Preset", "GUI Lite mapver=%d", "Unknown flag type".
    static tcString sg_type_text(int sg_flag);
};

static_assert(sizeof(tcPresetSummary) == 160, "a preset summary is 160 bytes");
static_assert(offsetof(tcPresetSummary, crc_main) == 44 && offsetof(tcPresetSummary, num_main) == 60 &&
                  offsetof(tcPresetSummary, unit_word1) == 68 && offsetof(tcPresetSummary, opaque_a) == 76 &&
                  offsetof(tcPresetSummary, opaque_b) == 116 && offsetof(tcPresetSummary, sg_flag) == 156,
              "summary field order");
