// Parameter model benchmarks. Every control movement and every received value runs through these paths.
// Each benchmark also reports heap allocations per iteration ("allocs"), counted by the operator new below.
#include "model/tcDirtyRouter.h"
#include "model/tcLiveSettings.h"
#include "model/tcLiveSettingsDirty.h"
#include "model/tcSettings.h"
#include "model/tcValueTables.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {
// Reports allocations made between construction and report(), per iteration.
class AllocationCount
{
public:
    AllocationCount() : m_start(g_allocations.load()) {}
    void report(benchmark::State& state) const
    {
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(g_allocations.load() - m_start),
                                                      benchmark::Counter::kAvgIterations);
    }

private:
    long m_start;
};

void count_change(void* user, uint16_t, int, int)
{
    ++*static_cast<long*>(user);
}

void BM_NearestEntry256(benchmark::State& state)
{
    const int depth = table_depth(256);
    float value = -80.0f;
    AllocationCount allocs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nearest_entry(kLevelTable, 256, depth, value));
        value += 0.37f;
        if (value > 60.0f)
            value = -80.0f;
    }
    allocs.report(state);
}
BENCHMARK(BM_NearestEntry256);

void BM_SetRawByIdWithCallback(benchmark::State& state)
{
    long changes = 0;
    SETTINGS set(&count_change, &changes, 0);
    uint32_t raw = 0;
    AllocationCount allocs;
    for (auto _ : state) {
        // Alternating values, so every store changes the value and raises the callback.
        benchmark::DoNotOptimize(set.set_raw(0x1286, 112 + (raw++ & 31), kSourceOperator));
    }
    allocs.report(state);
    state.counters["callbacks"] =
        benchmark::Counter(static_cast<double>(changes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SetRawByIdWithCallback);

void BM_GetRawById(benchmark::State& state)
{
    SETTINGS set;
    AllocationCount allocs;
    for (auto _ : state)
        benchmark::DoNotOptimize(set.get_raw(0x1209));
    allocs.report(state);
}
BENCHMARK(BM_GetRawById);

void BM_CurrentText(benchmark::State& state)
{
    SETTINGS set;
    AllocationCount allocs;
    for (auto _ : state)
        benchmark::DoNotOptimize(set.current_text(0x1286));
    allocs.report(state);
}
BENCHMARK(BM_CurrentText);

void BM_CurrentTextLinear(benchmark::State& state)
{
    SETTINGS set;
    for (auto _ : state)
        benchmark::DoNotOptimize(set.current_text(0x1600)); // printf through the format
}
BENCHMARK(BM_CurrentTextLinear);

void BM_ChecksumMain(benchmark::State& state)
{
    SETTINGS set;
    uint32_t crc = 0;
    uint16_t count = 0;
    AllocationCount allocs;
    for (auto _ : state) {
        set.checksum_main(crc, count);
        benchmark::DoNotOptimize(crc);
    }
    allocs.report(state);
}
BENCHMARK(BM_ChecksumMain);

// What the receive handler does with one processor's settings message of 96 entries: each value applied by
// the id's type with source 3, routed to the "gui" tracker of a live set.
void BM_ApplyProcessorEntries(benchmark::State& state)
{
    tcLiveSettingsDirty map_dirty, gui_dirty;
    tcDirtyRouter router(&map_dirty, &gui_dirty, nullptr, nullptr);
    tcLiveSettings live(&tcDirtyRouter::settings_changed, &router);
    SETTINGS* set = live.set(2);
    struct Entry
    {
        uint16_t id;
        float f;
        uint32_t i;
    };
    // Two alternating messages, so every entry changes a value.
    std::vector<Entry> messages[2];
    SETTINGS other;
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id)) {
        const uint32_t raw =
            other.get_raw(id) == other.get_min_raw(id) ? other.get_raw(id) + 1 : other.get_min_raw(id);
        other.set_raw(id, raw, kSourcePresetFetch);
        messages[0].push_back({id, set->get_value(id), set->get_int(id)});
        messages[1].push_back({id, other.get_value(id), other.get_int(id)});
    }
    int which = 1;
    AllocationCount allocs;
    for (auto _ : state) {
        for (const Entry& e : messages[which]) {
            switch (param_type(e.id)) {
            case 1:
                set->set_value(e.id, e.f, kSourceUnit);
                break;
            case 2:
                set->set_int(e.id, e.i, kSourceUnit);
                break;
            case 3:
                set->set_flag(e.id, e.i, kSourceUnit);
                break;
            }
        }
        which ^= 1;
    }
    allocs.report(state);
    state.SetItemsProcessed(state.iterations() * 96);
}
BENCHMARK(BM_ApplyProcessorEntries);
} // namespace
