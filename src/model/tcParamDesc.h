// The processor parameter table (96 parameters of each processor A to H) and the global parameter table.
// Table order is the order in which every set is walked: written, checksummed, copied, listed and sent.
#pragma once

#include "model/tcValueTables.h"

#include <cstdint>

inline constexpr uint16_t kParamEnd = 0xFFFF; // ends both tables; also "no next parameter"
inline constexpr int kProcessorParamCount = 96;
inline constexpr int kGlobalParamCount = 2;
inline constexpr uint8_t kNoParamType = 255;

// Keep-levels option of copy and reset: parameters that follow the I/O levels are left alone.
inline constexpr uint32_t kOptionKeepLevels = 2;

// Parameter ids the model itself refers to.
inline constexpr uint16_t kIdInputGain = 0x0102;
inline constexpr uint16_t kIdOutputGain = 0x0180;
inline constexpr uint16_t kIdAgcFreezeThreshold = 0x1433;
inline constexpr uint16_t kIdFirstTweak = 0x1200; // "Tweeker A" .. "Tweeker J" are 0x1200 .. 0x1209
inline constexpr uint16_t kIdLastTweak = 0x1209;
inline constexpr uint32_t kTweakNeutral = 5;
inline constexpr uint16_t kIdStdAlone = 0x8001;
inline constexpr uint16_t kIdRemotePw = 0x8008;

struct tcParamDesc
{
    uint16_t id;   // kParamEnd ends the table
    uint16_t type; // 1 float (MAP_FLOAT), 2 integer (MAP_INT), 3 flag (MAP_BOOL)
    const char* name;
    uint8_t flag_default;
    uint32_t int_default, int_lowest, int_highest;
    float float_default, float_lowest, float_highest;
    uint8_t follow_io; // one of the three gains that follow the I/O levels
    uint8_t secret;    // listed only in factory mode; its own checksum group
};

struct tcGlobalDesc
{
    uint16_t id;
    uint16_t type;
    const char* name;
    uint8_t flag_default;
    uint32_t int_default, int_lowest, int_highest;
    float float_default, float_lowest, float_highest;
};

// ---- processor table (constant data, no lock needed)

// The table itself, kProcessorParamCount descriptors and the terminator.
extern const tcParamDesc kProcessorParams[kProcessorParamCount + 1];

uint16_t first_param();
// The id after this one, or kParamEnd for the last id or an id not in the table.
uint16_t next_param(uint16_t id);
const tcParamDesc* find_param(uint16_t id);
// 1, 2 or 3; kNoParamType for an id not in the table.
uint8_t param_type(uint16_t id);
// Descriptors counted up to the terminator (96).
int param_count();
uint8_t follow_io(uint16_t id);
uint8_t secret(uint16_t id);
// False when the keep-levels option (bit 1) is set and the parameter follows the I/O levels.
bool passes_keep_levels(uint16_t id, uint32_t options);

// Position of the id in table order (0 .. 95), or -1: a direct index by the id's two bytes, no scan.
int param_index(uint16_t id);

// How a processor set builds and shows each parameter, in table order (kProcessorParams[i] and
// kProcessorBuild[i] describe the same id).
enum : uint8_t
{
    kShowPlain = 0, // the object's own text
    kShowOff,       // "OFF     " at the lowest raw value
    kShowMono,      // "MONO    " at the lowest raw value
    kShowBracketed, // "[%d]"
};

struct tcParamBuild
{
    uint16_t id;
    const tcValueEntry* table; // float parameters: the value table, or none for a linear range
    uint32_t count;            // entries of the table, or steps of a linear range
    const char* format;        // printf format of a linear float; none: the built-in format
    const char* const* labels; // choice labels of an integer parameter, or none
    uint8_t show;              // kShowPlain .. kShowBracketed
};
extern const tcParamBuild kProcessorBuild[kProcessorParamCount];

// ---- global table

extern const tcGlobalDesc kGlobalParams[kGlobalParamCount + 1];

uint16_t first_global_param();
uint16_t next_global_param(uint16_t id);
const tcGlobalDesc* find_global_param(uint16_t id);
uint8_t global_param_type(uint16_t id);
int global_param_count();
int global_param_index(uint16_t id);
