// The change journal: a storm of 10,000 unit changes a second for 20 s through the recorder the console
// uses (every change recorded? what does recording cost the receive thread?) beside the same storm with no
// journal; the newest 200 entries of a 1,000,000-entry journal filtered by processor beside the unfiltered
// newest 200; the database's growth per 1,000,000 entries.
#include "journal/tcJournalDb.h"
#include "journal/tcJournalReader.h"
#include "journal/tcJournalRecorder.h"
#include "model/tcGlobals.h"
#include "model/tcLiveSettings.h"
#include "model/tcParamDesc.h"
#include "model/tcSettings.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kRate = 10000, kSeconds = 20, kPerTick = 100; // 100 changes every 10 ms

// Live sets whose change callback feeds a recorder (or nothing, the reference).
struct tcStormBed
{
    QTemporaryDir dir;
    tcLiveSettings live;
    GLOBALS globals;
    std::unique_ptr<tcJournalRecorder> journal;

    explicit tcStormBed(bool record)
    {
        live.set_callback(
            [](void* self, uint16_t id, int processor, int source) {
                auto* bed = static_cast<tcStormBed*>(self);
                if (bed->journal)
                    bed->journal->settings_changed(id, processor, source);
            },
            this);
        if (record) {
            tcJournalSettings s;
            s.path = dir.filePath(QString::fromLatin1(kJournalFileName));
            s.keep_rows = 0;
            journal = std::make_unique<tcJournalRecorder>(s, &live, &globals);
        }
    }
};

// The storm as the receive thread applies it: processor A's output gain flips between two values, each a
// unit change. Counters: changes a second, the applying thread's time per change (what the receive thread
// pays), entries recorded and dropped.
void BM_UnitStorm(benchmark::State& state)
{
    const bool record = state.range(0) != 0;
    for (auto _ : state) {
        tcStormBed bed(record);
        SETTINGS& a = *bed.live.set(0);
        const auto t0 = Clock::now();
        long sent = 0;
        double busy_ns = 0;
        for (int tick = 0; tick < kRate / kPerTick * kSeconds; ++tick) {
            const auto b0 = Clock::now();
            for (int k = 0; k < kPerTick; ++k, ++sent)
                a.set_value(kIdOutputGain, sent % 2 ? -10.0f : -11.0f, kSourceUnit);
            busy_ns += std::chrono::duration<double, std::nano>(Clock::now() - b0).count();
            std::this_thread::sleep_until(t0 + std::chrono::milliseconds(10 * (tick + 1)));
        }
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        state.counters["changes_per_s"] = double(sent) / wall;
        state.counters["ns_per_change_on_receive_thread"] = busy_ns / double(sent);
        if (record) {
            bed.journal->flush();
            tcJournalReader reader;
            QString error;
            std::vector<tcJournalEntry> all;
            tcJournalFilter f;
            f.heads_only = false;
            f.limit = 0;
            reader.open(bed.journal->writer().path(), error);
            reader.list(f, all, error);
            state.counters["changes_sent"] = double(sent);
            state.counters["entries_recorded"] = double(all.size());
            state.counters["entries_dropped"] = double(bed.journal->writer().dropped());
        }
    }
    state.SetLabel(record ? "journal on" : "journal off (reference)");
}
BENCHMARK(BM_UnitStorm)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One journal of 1,000,000 entries over the eight processors and the globals, written once per run.
struct tcBigJournal
{
    static constexpr int kEntries = 1000000;
    QTemporaryDir dir;
    QString path;
    double seconds_to_write = 0;

    tcBigJournal()
    {
        path = dir.filePath(QString::fromLatin1(kJournalFileName));
        tcJournalSettings s;
        s.path = path;
        s.keep_rows = 0;
        s.queue_limit = kEntries;
        const auto t0 = Clock::now();
        tcJournalWriter writer(s);
        const SETTINGS names;
        const QString name = QString::fromLatin1(names.name_text(kIdOutputGain).c_str()).trimmed();
        for (int i = 0; i < kEntries; ++i) {
            tcJournalEntry e;
            e.device = QStringLiteral("Studio 1");
            e.address = QStringLiteral("10.1.2.3");
            e.processor = i % 9 == 8 ? tcJournalEntry::kGlobal : i % 9;
            e.param = kIdOutputGain;
            e.name = name;
            e.old_raw = i % 200;
            e.new_raw = (i + 1) % 200;
            e.old_text = QStringLiteral("-%1.0 dB").arg(e.old_raw % 24);
            e.new_text = QStringLiteral("-%1.0 dB").arg(e.new_raw % 24);
            e.origin = int(i % 3 ? tcJournalOrigin::Unit : tcJournalOrigin::Control);
            writer.record(e);
        }
        writer.flush();
        seconds_to_write = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    static tcBigJournal& get()
    {
        static tcBigJournal journal;
        return journal;
    }
};

// The window's first page: the newest 200 entries of one processor (argument 0..7), or of all (-1).
void BM_Newest200Of1M(benchmark::State& state)
{
    tcBigJournal& big = tcBigJournal::get();
    tcJournalReader reader;
    QString error;
    if (reader.open(big.path, error) != 0) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    tcJournalFilter f;
    f.limit = 200;
    if (state.range(0) >= 0)
        f.processor = int(state.range(0));
    size_t got = 0;
    for (auto _ : state) {
        std::vector<tcJournalEntry> out;
        reader.list(f, out, error);
        got = out.size();
    }
    state.counters["entries"] = double(got);
    state.SetLabel(state.range(0) >= 0 ? "filtered by processor" : "unfiltered (reference)");
}
BENCHMARK(BM_Newest200Of1M)->Arg(-1)->Arg(2)->Unit(benchmark::kMillisecond);

// Bytes on disk per entry and per 1,000,000 entries (the database file after the writer closed it).
void BM_GrowthPer1M(benchmark::State& state)
{
    tcBigJournal& big = tcBigJournal::get();
    for (auto _ : state)
        benchmark::DoNotOptimize(QFileInfo(big.path).size());
    const double bytes = double(QFileInfo(big.path).size());
    state.counters["bytes_per_entry"] = bytes / tcBigJournal::kEntries;
    state.counters["MB_per_1M_entries"] = bytes / tcBigJournal::kEntries * 1e6 / 1e6;
    state.counters["seconds_to_write_1M"] = big.seconds_to_write;
}
BENCHMARK(BM_GrowthPer1M)->Iterations(1);
} // namespace
