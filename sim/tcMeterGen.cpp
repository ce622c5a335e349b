// Synthetic meter blocks: a programme signal per processor shaped by the processor's own settings.
#include "sim/tcMeterGen.h"

#include "base/tcLe.h"
#include "link/tcMessages.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr int kTemperatureOffset = 20;
constexpr int kStatus1Offset = 24;
constexpr int kStatus2Offset = 25;
constexpr int kSet1Levels = 28;
constexpr int kSet1Holds = 44;
constexpr int kSet2Levels = 60;
constexpr int kSet2Holds = 76;
constexpr int kSet3a = 116;
constexpr int kSet3b = 140;
constexpr int kSet4 = 164;
constexpr int kSet5 = 188;
constexpr int kHoldBlocks = 15;    // a peak is held 1.5 s at 10 blocks a second
constexpr float kHoldFall = 1.5f;  // then falls 1.5 dB a block
constexpr float kSilence = -90.0f; // output gain at its "OFF" end

float clampf(float v, float lo, float hi)
{
    return std::min(std::max(v, lo), hi);
}

void hold(float level, float& held, int& age)
{
    if (level >= held) {
        held = level;
        age = 0;
    } else if (++age > kHoldBlocks) {
        held = std::max(level, held - kHoldFall);
    }
}
} // namespace

tcMeterGen::tcMeterGen()
{
    for (int p = 0; p < kUnitProcessors; ++p)
        for (int c = 0; c < 2; ++c)
            m_in_hold[p][c] = m_out_hold[p][c] = kSilence;
}

uint8_t tcMeterGen::level_byte(float dbfs)
{
    float below = clampf(-dbfs, 0.0f, 63.75f);
    return static_cast<uint8_t>(255 - static_cast<int>(std::lround(below * 4.0f)));
}

uint8_t tcMeterGen::reduction_byte(float db)
{
    return level_byte(-db);
}

uint32_t tcMeterGen::next_random()
{
    // xorshift32: cheap, and the same sequence every run.
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    return m_seed;
}

float tcMeterGen::jitter(float span)
{
    return span * (static_cast<float>(next_random() % 2001) / 1000.0f - 1.0f);
}

void tcMeterGen::make_block(const tcUnitState& state, double t, uint8_t* block)
{
    std::memset(block, 0, kMeterBlockSize);
    std::memcpy(block, kMeterTag, kMeterTagSize);
    block[kMeterVersionOffset] = kMeterVersion;
    // A unit warming slowly around 38 degrees.
    le_put16(block + kTemperatureOffset, static_cast<uint16_t>(385 + std::lround(12.0 * std::sin(t / 40.0))));
    block[kStatus1Offset] = 0; // no alarm
    block[kStatus2Offset] = 1; // power and clock good

    for (int p = 0; p < kUnitProcessors; ++p) {
        const SETTINGS& s = state.processor(p);
        // The programme: a slow swell, a faster phrase rhythm and a little noise, each processor its own.
        double phase = 0.7 * p;
        float programme = static_cast<float>(-20.0 + 7.0 * std::sin(t * 1.7 + phase) +
                                             3.0 * std::sin(t * 6.1 + 2.0 * phase)) +
                          jitter(1.0f);
        float in_gain = s.get_value(0x0102) + s.get_value(0x0103);
        float in[2] = {programme + in_gain, programme + in_gain - 1.5f + jitter(0.75f)};
        if (s.get_flag(0x0106))
            in[1] = in[0];

        // AGC (set 3a): rises with the drive and the input level, in three bands.
        float agc[3] = {};
        if (s.get_flag(0x1400)) {
            float drive = s.get_value(0x1407);
            for (int b = 0; b < 3; ++b)
                agc[b] =
                    clampf(0.5f * (in[0] + 20.0f) + 0.8f * (drive + 12.0f) + 0.7f * b + jitter(0.5f), 0, 25);
        }
        // Compressor (set 3b): level over threshold, scaled by the ratio.
        float comp[3] = {};
        if (s.get_flag(0x1401)) {
            static const uint16_t thr[3] = {0x140B, 0x140C, 0x140D};
            static const uint16_t rat[3] = {0x1410, 0x1411, 0x1412};
            for (int b = 0; b < 3; ++b) {
                float over = (in[0] - agc[b] + 30.0f) - (s.get_value(thr[b]) + 70.0f);
                comp[b] = clampf(over * (1.0f - 1.0f / std::max(1.0f, s.get_value(rat[b]))), 0, 25);
            }
        }
        // Multiband limiter (set 4) and final limiter (set 5).
        float mb[3] = {};
        if (s.get_flag(0x1500)) {
            static const uint16_t thr[3] = {0x1511, 0x1512, 0x1513};
            for (int b = 0; b < 3; ++b)
                mb[b] =
                    clampf(0.4f * (in[0] + 20.0f) + 1.0f - 0.5f * s.get_value(thr[b]) + jitter(0.3f), 0, 15);
        }
        float fin = 0;
        if (s.get_flag(0x1601))
            fin = clampf(0.3f * (in[0] + 20.0f) + 0.5f * s.get_value(0x1600) + 1.5f + jitter(0.3f), 0, 12);

        // Output: the processed programme sits near -3 dBFS before the output gain; "OFF" mutes it.
        uint32_t out_raw = s.get_raw(0x0180);
        float out_gain = s.get_value(0x0180);
        float processed = -3.0f + 0.15f * (programme + 20.0f) - 0.1f * (agc[0] + comp[0]);
        float out[2];
        for (int c = 0; c < 2; ++c)
            out[c] = out_raw == s.get_min_raw(0x0180) ? kSilence : processed + out_gain + 6.0f + jitter(0.5f);

        for (int c = 0; c < 2; ++c) {
            hold(in[c], m_in_hold[p][c], m_in_hold_age[p][c]);
            hold(out[c], m_out_hold[p][c], m_out_hold_age[p][c]);
            block[kSet1Levels + 2 * p + c] = level_byte(in[c]);
            block[kSet1Holds + 2 * p + c] = level_byte(m_in_hold[p][c]);
            block[kSet2Levels + 2 * p + c] = level_byte(out[c]);
            block[kSet2Holds + 2 * p + c] = level_byte(m_out_hold[p][c]);
        }
        for (int b = 0; b < 3; ++b) {
            block[kSet3a + 3 * p + b] = reduction_byte(agc[b]);
            block[kSet3b + 3 * p + b] = reduction_byte(comp[b]);
            block[kSet4 + 3 * p + b] = reduction_byte(mb[b]);
        }
        block[kSet5 + p] = reduction_byte(fin);
    }
}
