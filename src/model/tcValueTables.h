// Value tables of the continuous parameters and the label lists of the choice parameters.
// The tables are constant data shared by every parameter object; objects refer to them, never own them.
#pragma once

#include <cstdint>

struct tcValueEntry
{
    float value;       // engineering units; ascending within a table (fillers repeat one value)
    const char* label; // eight characters
};

// Frequency (Hz), 256 entries: index 0 is 16.0 Hz, 145 is 1000 Hz, 249 is 20000 Hz, 255 is 23972.91 Hz.
extern const tcValueEntry kFrequencyTable[256];
// Bandwidth (octaves), 128 entries: 0.10 to 4.50.
extern const tcValueEntry kBandwidthTable[128];
// Level (dB), 256 entries: -80 to +57.5.
extern const tcValueEntry kLevelTable[256];
// Threshold (dB FS), 256 entries: 141 real ones (-80 to 0), then fillers of 100.0 labelled "????????".
extern const tcValueEntry kThresholdTable[256];
// Ratio (n:1), 256 entries: 152 real ones (1.00 to 20.0), then fillers of 100.0 labelled "????????".
extern const tcValueEntry kRatioTable[256];
// Time (ms), 256 entries: 0.0 ms to 7000 ms.
extern const tcValueEntry kTimeTable[256];

// Label lists of the choice parameters, indexed by raw value.
extern const char* const kBandCountLabels[3];  // "AGC/Comp Bands"
extern const char* const kFreezeModeLabels[2]; // "AGC Frz Mode"

// Search depth of a table of count entries: log2(count) for a power of two from 4 to 4096, else 0.
int table_depth(uint32_t count);

// Largest index whose value is not above value (0 when below the first entry), moved one up when the next
// entry is strictly nearer; an exact half takes the lower entry. Fixed-depth bisection, no allocation.
// Example: the level table holds -10.0 at 120 and -9.5 at 121; -9.75 answers 120, -9.74 answers 121.
uint32_t nearest_entry(const tcValueEntry* table, uint32_t count, int depth, float value);
