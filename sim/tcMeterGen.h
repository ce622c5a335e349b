// Meter blocks of the stand-in unit: levels of a synthetic programme signal that follow each processor's
// input and output gains, and gain reduction that follows the dynamics sections' settings.
#pragma once

#include "sim/tcUnitState.h"

#include <cstdint>

class tcMeterGen
{
public:
    tcMeterGen();

    // Level and gain-reduction bytes: v = 255 - 4 x dB below full scale (or of reduction), so 255 is
    // 0 dBFS and each step is a quarter decibel: -12 dBFS gives 255 - 48 = 207.
    static uint8_t level_byte(float dbfs);
    static uint8_t reduction_byte(float db);

    // Fills the 196-byte block for time t (seconds since streaming started) from the processors' values.
    void make_block(const tcUnitState& state, double t, uint8_t* block);

private:
    uint32_t next_random();
    float jitter(float span); // uniform in [-span, span]

    uint32_t m_seed = 0x2545F491u;
    float m_in_hold[kUnitProcessors][2] = {};
    float m_out_hold[kUnitProcessors][2] = {};
    int m_in_hold_age[kUnitProcessors][2] = {};
    int m_out_hold_age[kUnitProcessors][2] = {};
};
