// Preset files: microseconds to write one binary SG preset and to read one back (all three passes).
#include "model/tcSettings.h"
#include "storage/tcPresetFile.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {
void BM_WritePreset(benchmark::State& state)
{
    QTemporaryDir dir;
    QString path = dir.filePath("bench.qzl");
    tcPresetSummary summary;
    summary.set_name("Benchmark Preset");
    SETTINGS set;
    for (auto _ : state)
        benchmark::DoNotOptimize(write_preset(summary, set, path));
}
BENCHMARK(BM_WritePreset)->Unit(benchmark::kMicrosecond);

void BM_ReadPreset(benchmark::State& state)
{
    QTemporaryDir dir;
    QString path = dir.filePath("bench.qzl");
    tcPresetSummary summary;
    summary.set_name("Benchmark Preset");
    SETTINGS written;
    written.set_value(0x0102, -3.5f, kSourceFile);
    write_preset(summary, written, path);
    for (auto _ : state) {
        tcPresetSummary s;
        SETTINGS set;
        benchmark::DoNotOptimize(read_preset(s, set, path));
    }
}
BENCHMARK(BM_ReadPreset)->Unit(benchmark::kMicrosecond);

// The in-memory part alone: building the 701-byte image of a preset.
void BM_PresetBytes(benchmark::State& state)
{
    tcPresetSummary summary;
    SETTINGS set;
    for (auto _ : state)
        benchmark::DoNotOptimize(preset_bytes(summary, set, -1, 0));
}
BENCHMARK(BM_PresetBytes)->Unit(benchmark::kMicrosecond);
} // namespace
