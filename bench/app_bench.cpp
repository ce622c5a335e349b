// The running console as an operator starts it, on X (an Xvfb of the benchmark's own, the xcb platform) and
// offscreen: time from process start to the first painted skin beside a minimal Qt 6 window of the same size,
// interleaved; CPU connected to the stand-in unit (meters at 10 Hz) and idle off line, each over 60 s; CPU
// and frame intervals during a storm of 10,000 unit changes a second. Every program runs as a child
// process in a home of its own. Figures are min/median/max; the load average is reported beside them.
// With SONDREL_BENCH_BASELINE=FOLDER an earlier build's console (FOLDER/sondrel and
// FOLDER/app_bench_console_paint) is measured in the same run, interleaved with this one ("baseline_").
#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"
#include "sim/tcUnitProcess.h"
#include "skin/tcSkinUnpacker.h"
#include "storage/tcConfigStore.h"
#include "tcBenchChild.h"
#include "tcXvfb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

namespace {
const QString kStage = QStringLiteral(SONDREL_STAGE_DIR);
const std::string kBenchDir = SONDREL_BENCH_DIR;
const char* const kUnitAddress = "127.0.13.9"; // the console always dials port 55901
const char* const kWindowSize = "1200x680";    // the default skin's window

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 3; // CPU windows and storms of each console, alternating

// A console to measure: this build's, and the baseline's when one is given.
struct tcBuild
{
    std::string prefix;  // of its figures: "" or "baseline_"
    std::string console; // the executable
    std::string painter; // app_bench_console_paint of the same build
};

std::vector<tcBuild> builds()
{
    std::vector<tcBuild> b = {
        {"", kStage.toStdString() + "/sondrel", kBenchDir + "/app_bench_console_paint"}};
    if (const char* base = std::getenv("SONDREL_BENCH_BASELINE"); base && *base)
        b.push_back(
            {"baseline_", std::string(base) + "/sondrel", std::string(base) + "/app_bench_console_paint"});
    return b;
}

// The builds in round r's order: reversed every other round, so a slow spell weighs on each alike.
std::vector<tcBuild> in_order(int r)
{
    std::vector<tcBuild> b = builds();
    if (r % 2)
        std::reverse(b.begin(), b.end());
    return b;
}

// A fresh operator account and application folder: the map file, the staged default skin (or a test skin
// packed as "default.skin" when none is staged yet), a device entry for the stand-in unit, on-line mode.
struct tcConsoleHome
{
    QTemporaryDir dir;
    std::string home() const { return dir.path().toStdString(); }
    std::string app() const { return dir.filePath("app").toStdString(); }

    explicit tcConsoleHome(bool online)
    {
        const QString app_dir = dir.filePath("app");
        QDir(dir.path()).mkpath("app/gl_skins");
        QFile::copy(kStage + "/Sondrel_sgmap.bin", app_dir + "/Sondrel_sgmap.bin");
        if (!QFile::copy(kStage + "/gl_skins/default.skin", app_dir + "/gl_skins/default.skin"))
            tcSkinPacker().pack(QStringLiteral(SONDREL_TEST_DATA_DIR "/skin/basic"),
                                app_dir + "/gl_skins/default.skin");
        const QString data = dir.path() + "/Documents/Melkar/bench";
        QDir().mkpath(data + "/maps");
        tcConfigStore store(data + "/Sondrel_zephan.ini");
        store.set_string("DEVICE", "name", "Bench");
        store.set_int("OPTIONS", "ONLINE", online ? 1 : 0);
        store.flush();
        tcDeviceList devices{QDir(data + "/maps")};
        auto entry = std::make_unique<tcDeviceEntry>(QStringLiteral("Bench"), QDir(data + "/maps"));
        entry->set_address(QString::fromLatin1(kUnitAddress));
        devices.add(std::move(entry));
    }
};

// The platform of one benchmark: X through an Xvfb started for it (argument 0), or offscreen (1).
struct tcPlatform
{
    std::unique_ptr<tcXvfb> x;
    std::vector<std::string> env;

    explicit tcPlatform(bool on_x)
    {
        if (!on_x) {
            env = {"QT_QPA_PLATFORM=offscreen"};
            return;
        }
        x = std::make_unique<tcXvfb>();
        env = {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x->display()};
    }
    bool ready() const { return !x || !x->display().empty(); }
    const char* name() const { return x ? "xcb" : "offscreen"; }
};

void put(benchmark::State& state, const std::string& name, const tcSpread& s)
{
    state.counters[name + "_min"] = s.min;
    state.counters[name + "_median"] = s.median;
    state.counters[name + "_max"] = s.max;
}

// Milliseconds from starting the program to its "painted" line; -1 when it never came.
double start_to_paint_ms(const std::string& program, const std::vector<std::string>& args,
                         const tcConsoleHome& home, const tcPlatform& platform)
{
    const auto start = Clock::now();
    tcBenchChild child(program, args, home.home(), home.app(), platform.env);
    if (!child.wait_for("painted", 30000))
        return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_StartToFirstPaint(benchmark::State& state)
{
    tcPlatform platform(state.range(0) == 0);
    if (!platform.ready()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    const std::string minimal = kBenchDir + "/app_bench_minimal_window";
    const std::vector<std::string> minimal_args = {"--size", kWindowSize};
    const std::vector<std::string> console_args = {"-data", "bench", "--quit-after-first-paint"};
    const std::vector<tcBuild> consoles = builds();
    for (auto _ : state) {
        tcConsoleHome home(false);
        start_to_paint_ms(minimal, minimal_args, home, platform); // warm the caches once each
        for (const tcBuild& b : consoles)
            start_to_paint_ms(b.console, console_args, home, platform);
        std::vector<double> m;
        std::vector<std::vector<double>> c(consoles.size()), ratio(consoles.size());
        for (int i = 0; i < 15; ++i) {
            // The minimal window and each console in turn, starting one further along each round.
            const size_t n = consoles.size() + 1;
            std::vector<double> ms(n);
            for (size_t k = 0; k < n; ++k) {
                const size_t which = (k + size_t(i)) % n;
                ms[which] =
                    which == 0 ? start_to_paint_ms(minimal, minimal_args, home, platform)
                               : start_to_paint_ms(consoles[which - 1].console, console_args, home, platform);
                if (ms[which] <= 0) {
                    state.SkipWithError("a program did not paint");
                    return;
                }
            }
            m.push_back(ms[0]);
            for (size_t b = 0; b < consoles.size(); ++b) {
                c[b].push_back(ms[b + 1]);
                ratio[b].push_back(ms[b + 1] / ms[0]);
            }
        }
        put(state, "minimal_window_ms", spread(m));
        for (size_t b = 0; b < consoles.size(); ++b) {
            put(state, consoles[b].prefix + "console_ms", spread(c[b]));
            put(state, consoles[b].prefix + "ratio", spread(ratio[b]));
        }
        state.counters["load_average"] = load_average();
    }
    state.SetLabel(platform.name());
}
BENCHMARK(BM_StartToFirstPaint)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// True while a connection from this machine to the stand-in unit is established.
bool unit_connected()
{
    std::ifstream tcp("/proc/net/tcp");
    std::string line;
    char remote[32];
    std::snprintf(remote, sizeof remote, "%08X:%04X", 0x090D007Fu, 55901u); // 127.0.13.9, little-endian
    while (std::getline(tcp, line)) {
        std::istringstream fields(line);
        std::string slot, local, peer, st;
        if (fields >> slot >> local >> peer >> st && peer == remote && st == "01")
            return true;
    }
    return false;
}

// The stand-in unit on the console's address, with its panel open; its log goes nowhere.
bool start_unit(tcUnitProcess& unit, benchmark::State& state)
{
    std::string error;
    unit.set_log_file("/dev/null");
    if (!unit.start(std::string(SONDREL_STAGE_DIR) + "/sondrel-unit",
                    {"--listen", kUnitAddress, "--port", "55901", "--panel"}, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

// The console's CPU over 60 s windows: connected to the stand-in unit (which streams 10 meter blocks a second
// once the console asked for them), or off line with nothing to do but its timers. Argument: the platform.
void console_cpu(benchmark::State& state, bool online)
{
    tcPlatform platform(state.range(0) == 0);
    if (!platform.ready()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    for (auto _ : state) {
        std::map<std::string, std::vector<double>> cpu, wakeups;
        for (int r = 0; r < kRounds; ++r) {
            for (const tcBuild& b : in_order(r)) {
                tcUnitProcess unit;
                if (online && !start_unit(unit, state))
                    return;
                tcConsoleHome home(online);
                tcBenchChild console(b.console, {"-data", "bench"}, home.home(), home.app(), platform.env);
                std::unique_ptr<tcBenchChild> minimal;
                if (r == 0) // resident memory beside the minimal window's, once
                    minimal = std::make_unique<tcBenchChild>(
                        kBenchDir + "/app_bench_minimal_window",
                        std::vector<std::string>{"--stay", "--size", kWindowSize}, home.home(), home.app(),
                        platform.env);
                std::this_thread::sleep_for(
                    std::chrono::seconds(5)); // start-up, login, the unit's first picture
                if (online && !unit_connected()) {
                    state.SkipWithError("the console did not connect to the stand-in unit");
                    return;
                }
                const double cpu0 = console.cpu_seconds();
                const long wake0 = console.main_thread_wakeups();
                const auto t0 = Clock::now();
                std::this_thread::sleep_for(std::chrono::seconds(60));
                const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
                cpu[b.prefix].push_back(100.0 * (console.cpu_seconds() - cpu0) / wall);
                wakeups[b.prefix].push_back(double(console.main_thread_wakeups() - wake0) / wall);
                if (minimal) {
                    state.counters[b.prefix + "console_rss_mib"] = console.rss_mib();
                    state.counters["minimal_window_rss_mib"] = minimal->rss_mib();
                }
                if (online)
                    state.counters[b.prefix + "still_connected"] = unit_connected();
            }
        }
        for (const tcBuild& b : builds()) {
            put(state, b.prefix + "cpu_percent_of_one_core", spread(cpu[b.prefix]));
            put(state, b.prefix + "main_thread_wakeups_per_s", spread(wakeups[b.prefix]));
        }
        state.counters["load_average"] = load_average();
    }
    state.SetLabel(platform.name());
}

void BM_ConnectedConsoleCpu(benchmark::State& state)
{
    console_cpu(state, true);
}
BENCHMARK(BM_ConnectedConsoleCpu)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

void BM_OfflineConsoleCpu(benchmark::State& state)
{
    console_cpu(state, false);
}
BENCHMARK(BM_OfflineConsoleCpu)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

// Paint times ("paint MS" lines) of the console's output from from_ms on.
std::vector<double> paints_since(const std::string& output, double from_ms, double to_ms)
{
    std::vector<double> at;
    std::istringstream lines(output);
    std::string word;
    double ms;
    while (lines >> word >> ms)
        if (word == "paint" && ms >= from_ms && ms <= to_ms)
            at.push_back(ms);
    return at;
}

// A storm of unit changes on X: the stand-in unit's panel changes processor A's output gain 10,000 times a
// second for 20 s (each change one settings message to the console, on the selected processor, so each is
// visible). The console's CPU over the storm, its paints a second and the intervals between its paints
// (the frame time an operator sees), over kRounds storms of each console.
void BM_UnitChangeStorm(benchmark::State& state)
{
    tcPlatform platform(true);
    if (!platform.ready()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    for (auto _ : state) {
        std::map<std::string, std::vector<double>> cpu, paint_rate, gaps, rate;
        for (int r = 0; r < kRounds; ++r) {
            for (const tcBuild& b : in_order(r)) {
                tcUnitProcess unit;
                if (!start_unit(unit, state))
                    return;
                tcConsoleHome home(true);
                const auto born = Clock::now();
                tcBenchChild console(b.painter, {"-data", "bench"}, home.home(), home.app(), platform.env);
                std::this_thread::sleep_for(std::chrono::seconds(5));
                if (!unit_connected()) {
                    state.SkipWithError("the console did not connect to the stand-in unit");
                    return;
                }
                auto ms_since_born = [&] {
                    return std::chrono::duration<double, std::milli>(Clock::now() - born).count();
                };
                constexpr int kRate = 10000, kSeconds = 20, kPerTick = 100; // 100 changes every 10 ms
                const double cpu0 = console.cpu_seconds();
                const double from = ms_since_born();
                const auto t0 = Clock::now();
                long sent = 0;
                std::string answer;
                for (int tick = 0; tick < kRate / kPerTick * kSeconds; ++tick) {
                    for (int k = 0; k < kPerTick; ++k, ++sent)
                        unit.panel(sent % 2 ? "set A 0x0180 -10" : "set A 0x0180 -11", answer);
                    std::this_thread::sleep_until(t0 + std::chrono::milliseconds(10 * (tick + 1)));
                }
                const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
                const double used = console.cpu_seconds() - cpu0;
                const double to = ms_since_born();
                // The console started a little after born: its clock is behind, so the window is a little
                // wide at the start and cut a little at the end, never the other way round.
                const std::vector<double> paints = paints_since(console.output(), from - 50, to);
                for (size_t i = 1; i < paints.size(); ++i)
                    gaps[b.prefix].push_back(paints[i] - paints[i - 1]);
                rate[b.prefix].push_back(double(sent) / wall);
                cpu[b.prefix].push_back(100.0 * used / wall);
                paint_rate[b.prefix].push_back(double(paints.size()) / wall);
                state.counters[b.prefix + "still_connected"] = unit_connected();
            }
        }
        for (const tcBuild& b : builds()) {
            put(state, b.prefix + "changes_per_s", spread(rate[b.prefix]));
            put(state, b.prefix + "cpu_percent_of_one_core", spread(cpu[b.prefix]));
            put(state, b.prefix + "paints_per_s", spread(paint_rate[b.prefix]));
            put(state, b.prefix + "frame_interval_ms", spread(gaps[b.prefix]));
        }
        state.counters["load_average"] = load_average();
    }
    state.SetLabel(platform.name());
}
BENCHMARK(BM_UnitChangeStorm)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
