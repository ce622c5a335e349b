// The unit's 196-byte meter block as the main screen reads it: which bytes feed which meter for the
// selected processor, the temperature word and the two status flags.
#pragma once

#include <cstdint>

namespace meter_block {
constexpr int kTemperature = 20; // u16, tenths of a degree Celsius
constexpr int kStatus1 = 24;     // alarm lamp lit when non-zero
constexpr int kStatus2 = 25;     // network audio link lamp lit when zero
constexpr int kSet1Levels = 28;  // input levels, 2 bytes per processor
constexpr int kSet1Holds = 44;
constexpr int kSet2Levels = 60; // output levels, 2 bytes per processor
constexpr int kSet2Holds = 76;
constexpr int kSet3a = 116; // AGC gain reduction, 3 bytes per processor
constexpr int kSet3b = 140; // second AGC set, 3 bytes per processor, interleaved with 3a
constexpr int kSet4 = 164;  // limiter gain reduction, 3 bytes per processor
constexpr int kSet5 = 188;  // final limiter, 1 byte per processor
constexpr int kProcessors = 8;

// Channel arrays handed to a meter: long enough for any meter's channel count, the bytes the block has
// for it first, then filler.
constexpr int kMaxChannels = 32;
struct Channels
{
    uint8_t levels[kMaxChannels];
    uint8_t holds[kMaxChannels];
};

// The levels and holds of meter control id `meter` (1017 to 1021, 1035, 1036) for processor p; meters
// without hold bytes in the block get holds of 0xFF. False for another id.
bool channels_for(int meter, const uint8_t* block, int p, Channels* out);
} // namespace meter_block
