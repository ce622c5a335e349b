// The running console as an operator starts it: time from process start to the first painted skin beside a
// minimal Qt 6 window's start to first paint; CPU of the console connected to the stand-in unit (meters at
// 10 Hz) and idle off line, each over 60 s; resident memory beside the minimal window. Every program runs as
// a child process on the offscreen platform in a home of its own.
#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"
#include "sim/tcUnitProcess.h"
#include "skin/tcSkinUnpacker.h"
#include "storage/tcConfigStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <thread>
#include <vector>

namespace {
const QString kStage = QStringLiteral(SONDREL_STAGE_DIR);
const std::string kBenchDir = SONDREL_BENCH_DIR;
const char* const kUnitAddress = "127.0.13.9"; // the console always dials port 55901

using Clock = std::chrono::steady_clock;

// One child program with its standard output piped here; killed when it goes out of scope.
class tcChild
{
public:
    tcChild(const std::string& program, const std::vector<std::string>& args, const QString& home,
            const QString& cwd)
    {
        std::vector<std::string> all = {program};
        all.insert(all.end(), args.begin(), args.end());
        const std::string home_env = "HOME=" + home.toStdString();
        const std::string dir = cwd.toStdString();
        int out[2];
        if (::pipe(out) != 0)
            return;
        const pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent || ::chdir(dir.c_str()) != 0)
                ::_exit(127);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::putenv(const_cast<char*>(home_env.c_str()));
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::unsetenv("XDG_CONFIG_HOME");
            std::vector<char*> argv;
            for (std::string& a : all)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        m_out = out[0];
    }
    ~tcChild()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            ::close(m_out);
    }
    pid_t pid() const { return m_pid; }

    // Waits for a line holding text on the child's standard output.
    bool wait_for(const std::string& text, int timeout_ms)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
        while (m_buffer.find(text) == std::string::npos) {
            const int left =
                int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
            pollfd p = {m_out, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, left) <= 0)
                return false;
            char chunk[256];
            const ssize_t n = ::read(m_out, chunk, sizeof chunk);
            if (n <= 0)
                return false;
            m_buffer.append(chunk, size_t(n));
        }
        return true;
    }

    // User and system CPU seconds so far.
    double cpu_seconds() const
    {
        std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string f;
        long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> f; ++i) {
            if (i == 14)
                utime = std::stol(f);
            if (i == 15)
                stime = std::stol(f);
        }
        return double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
    }

    // Resident memory in MiB.
    double rss_mib() const
    {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmRSS:", 0) == 0)
                return std::stod(line.substr(6)) / 1024.0;
        return 0;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_buffer;
};

// A fresh operator account and application folder: the map file, the staged default skin (or a test skin
// packed as "default.skin" when none is staged yet), a device entry for the stand-in unit, on-line mode.
struct tcConsoleHome
{
    QTemporaryDir dir;
    QString home() const { return dir.path(); }
    QString app() const { return dir.filePath("app"); }

    explicit tcConsoleHome(bool online)
    {
        QDir(home()).mkpath("app/gl_skins");
        QFile::copy(kStage + "/Sondrel_sgmap.bin", app() + "/Sondrel_sgmap.bin");
        if (!QFile::copy(kStage + "/gl_skins/default.skin", app() + "/gl_skins/default.skin"))
            tcSkinPacker().pack(QStringLiteral(SONDREL_TEST_DATA_DIR "/skin/basic"),
                                app() + "/gl_skins/default.skin");
        const QString data = home() + "/Documents/Melkar/bench";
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds from starting the program to its "painted" line; -1 when it never came.
double start_to_paint_ms(const std::string& program, const tcConsoleHome& home)
{
    const auto start = Clock::now();
    tcChild child(program, {"-data", "bench"}, home.home(), home.app());
    if (!child.wait_for("painted", 30000))
        return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_StartToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        tcConsoleHome home(false);
        std::vector<double> minimal, console;
        for (int i = 0; i < 9; ++i) {
            minimal.push_back(start_to_paint_ms(kBenchDir + "/app_bench_minimal_window", home));
            console.push_back(start_to_paint_ms(kBenchDir + "/app_bench_console_paint", home));
        }
        state.counters["minimal_window_ms"] = median(minimal);
        state.counters["console_ms"] = median(console);
        state.counters["ratio"] = median(console) / median(minimal);
    }
}
BENCHMARK(BM_StartToFirstPaint)->Iterations(1)->Unit(benchmark::kMillisecond);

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

// The console's CPU over 60 s: connected to the stand-in unit (which streams 10 meter blocks a second once
// the console asked for them), or off line with nothing to do but its timers.
void console_cpu(benchmark::State& state, bool online)
{
    for (auto _ : state) {
        tcUnitProcess unit;
        std::string error;
        if (online && !unit.start(std::string(SONDREL_STAGE_DIR) + "/sondrel-unit",
                                  {"--listen", kUnitAddress, "--port", "55901"}, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        tcConsoleHome home(online);
        tcChild console(std::string(SONDREL_STAGE_DIR) + "/sondrel", {"-data", "bench"}, home.home(),
                        home.app());
        tcChild minimal(kBenchDir + "/app_bench_minimal_window", {"--stay"}, home.home(), home.app());
        minimal.wait_for("painted", 30000);
        std::this_thread::sleep_for(std::chrono::seconds(5)); // start-up, login, the unit's first picture
        if (online && !unit_connected()) {
            state.SkipWithError("the console did not connect to the stand-in unit");
            return;
        }
        const double cpu0 = console.cpu_seconds();
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(60));
        const double cpu = console.cpu_seconds() - cpu0;
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
        state.counters["console_rss_mib"] = console.rss_mib();
        state.counters["minimal_window_rss_mib"] = minimal.rss_mib();
        if (online)
            state.counters["still_connected"] = unit_connected();
    }
}

void BM_ConnectedConsoleCpu(benchmark::State& state)
{
    console_cpu(state, true);
}
BENCHMARK(BM_ConnectedConsoleCpu)->Iterations(1)->Unit(benchmark::kSecond);

void BM_OfflineConsoleCpu(benchmark::State& state)
{
    console_cpu(state, false);
}
BENCHMARK(BM_OfflineConsoleCpu)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
