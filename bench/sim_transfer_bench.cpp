// Preset transfer and meter streaming over loopback against the stand-in unit, with the CPU (user +
// system seconds) the console side spends meanwhile. The unit runs as its own process, so its CPU is not
// counted.
#include "link/tcLinkTables.h"
#include "sim/tcEventWait.h"
#include "sim/tcUnitClient.h"
#include "sim/tcUnitProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <atomic>
#include <memory>

namespace {

const std::string kUnit = std::string(SONDREL_STAGE_DIR) + "/sondrel-unit";

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "sim_transfer_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance = new QCoreApplication(argc, argv);
    return *instance;
}

double cpu_seconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A unit process, and the console's tables with a logged-in link as the main window wires them.
struct tcConsole : tcLinkTables
{
    tcUnitProcess unit;
    std::unique_ptr<tcApIface> link;
    std::atomic<int> accepted{0};

    // Starts the unit (with extra arguments) and logs in; false (the benchmark skipped) when either fails.
    bool open(benchmark::State& state, const std::vector<std::string>& args = {})
    {
        app();
        std::string error;
        if (!unit.start(kUnit, args, error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        QObject::connect(&hub, &tcLinkHub::sig_connect_accepted, [this] { ++accepted; });
        link = std::make_unique<tcApIface>("127.0.0.1", unit.port(), tcQTcpCallbacks{}, context());
        grabber.set_link_source([this] { return link.get(); });
        pusher.set_link_source([this] { return link.get(); });
        if (wait_for_event([&] { return link->is_connected(); }) && link->send_connect(0) > 0 &&
            wait_for_event([&] { return accepted > 0; }))
            return true;
        state.SkipWithError("no login");
        return false;
    }
    ~tcConsole()
    {
        grabber.set_link_source(nullptr);
        pusher.set_link_source(nullptr);
        link.reset();
    }
};

// All 80 presets, one after another, each waited for as the preset library does.
void BM_GrabAll80Presets(benchmark::State& state)
{
    tcConsole console;
    if (!console.open(state))
        return;
    SETTINGS out;
    double cpu = 0;
    int failed = 0;
    for (auto _ : state) {
        double before = cpu_seconds();
        for (int slot = 0; slot < 80; ++slot)
            failed += console.grabber.grab_preset(static_cast<uint8_t>(slot), &out) != 0;
        cpu += cpu_seconds() - before;
    }
    state.counters["cpu_s_per_80"] = cpu / static_cast<double>(state.iterations());
    state.counters["failed"] = failed;
}
BENCHMARK(BM_GrabAll80Presets)->Unit(benchmark::kMillisecond)->UseRealTime();

// All 80 presets stored, each waited for (parts out, summary echo back). With a state file the unit
// writes the file before each echo, so an acknowledged store survives a crash; without one it keeps the
// presets in memory, which is the cost of the exchange alone.
void BM_PushAll80Presets(benchmark::State& state)
{
    bool durable = state.range(0) != 0;
    char dir[] = "/tmp/sondrel-bench-XXXXXX";
    if (durable && !mkdtemp(dir)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::string path = std::string(dir) + "/unit.state";
    {
        tcConsole console;
        if (!console.open(state,
                          durable ? std::vector<std::string>{"--state", path} : std::vector<std::string>{}))
            return;
        SETTINGS set;
        int failed = 0;
        for (auto _ : state) {
            for (int slot = 0; slot < 80; ++slot) {
                tcPresetSummary summary;
                char name[16];
                std::snprintf(name, sizeof(name), "Bench %02d", slot);
                summary.set_name(name);
                failed += console.pusher.push_preset(static_cast<uint8_t>(slot), set, summary) != 0;
            }
        }
        state.counters["failed"] = failed;
    }
    if (durable) {
        std::remove(path.c_str());
        std::remove((path + ".journal").c_str());
        ::rmdir(dir);
    }
}
BENCHMARK(BM_PushAll80Presets)
    ->ArgName("durable")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The bare round trip: a blocking socket sends PSET_REQ_MSG and waits for the PSET_MSG, 80 times.
void BM_RawRoundTrip80(benchmark::State& state)
{
    tcUnitProcess unit;
    tcUnitClient client;
    std::string error;
    if (!unit.start(kUnit, {}, error) || !client.connect_to(unit.port())) {
        state.SkipWithError("no unit");
        return;
    }
    tcFrame login(CONNECT_MSG);
    client.send_frame(login, kConnectMsgLength);
    for (int i = 0; i < 30; ++i) // the login reply and the picture
        client.next();
    int failed = 0;
    for (auto _ : state) {
        for (int slot = 0; slot < 80; ++slot) {
            tcFrame req(PSET_REQ_MSG);
            req[kPsetReqSlotOffset] = static_cast<uint8_t>(slot);
            client.send_frame(req, kPsetReqMsgLength);
            failed += client.next_of(PSET_MSG).empty();
        }
    }
    state.counters["failed"] = failed;
}
BENCHMARK(BM_RawRoundTrip80)->Unit(benchmark::kMillisecond)->UseRealTime();

// Meters at 10 blocks a second for five seconds, taken every 101 ms as the meter timer does; the
// console side's CPU over that time.
void BM_MeterStreamCpu(benchmark::State& state)
{
    tcConsole console;
    if (!console.open(state))
        return;
    for (auto _ : state) {
        int blocks = 0;
        uint8_t block[kMeterBlockSize];
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { blocks += console.meters.take(block); });
        timer.start(101);
        console.link->request_meters(console.meters.next_sequence());
        double before = cpu_seconds();
        QElapsedTimer wall;
        wall.start();
        QTimer::singleShot(5000, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        double cpu = cpu_seconds() - before;
        state.counters["cpu_s"] = cpu;
        state.counters["cpu_percent"] = 100.0 * cpu / (static_cast<double>(wall.elapsed()) / 1000.0);
        state.counters["blocks_shown"] = blocks;
    }
}
BENCHMARK(BM_MeterStreamCpu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
