// Backing up all 80 presets of the stand-in unit with `sondrel-tool backup` (a whole run: start, login,
// picture, 80 reads, 80 files, index and list), beside the grabber's bare read of the same 80 presets
// in this process. One unit, filled once, serves both.
#include "link/tcLinkTables.h"
#include "sim/tcEventWait.h"
#include "sim/tcUnitProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
// Builds the application on the first call only; full_unit calls it before starting the unit.
QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "tool_backup_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance = new QCoreApplication(argc, argv);
    return *instance;
}

// The console's tables with a logged-in link to the unit.
struct tcConsole : tcLinkTables
{
    std::unique_ptr<tcApIface> link;
    int accepted = 0;

    // Connects the accept counter before the login is sent, then creates the link and points
    // grabber and pusher at it. It waits for the TCP connection, sends the login and waits for an
    // accept, returning false if any step fails.
    bool open(uint16_t port)
    {
        QObject::connect(&hub, &tcLinkHub::sig_connect_accepted, [this] { ++accepted; });
        link = std::make_unique<tcApIface>("127.0.19.1", port, tcQTcpCallbacks{}, context());
        grabber.set_link_source([this] { return link.get(); });
        pusher.set_link_source([this] { return link.get(); });
        return wait_for_event([&] { return link->is_connected(); }) && link->send_connect(0) > 0 &&
               wait_for_event([&] { return accepted > 0; });
    }
    // Grabber and pusher are detached before the link is destroyed, so neither can reach a freed
    // link.
    ~tcConsole()
    {
        grabber.set_link_source(nullptr);
        pusher.set_link_source(nullptr);
        link.reset();
    }
};

// A unit with all 80 slots used, unlocked; started once for the whole program.
tcUnitProcess* full_unit(std::string& error)
{
    // Static, so the unit process and its fill outlive each benchmark. ready turns true only after
    // all 80 slots are stored, so any failure leaves it false.
    static tcUnitProcess unit;
    static bool ready = false;
    if (ready)
        return &unit;
    app();
    if (!unit.start(std::string(SONDREL_STAGE_DIR) + "/sondrel-unit", {"--listen", "127.0.19.1"}, error))
        return nullptr;
    tcConsole console;
    // The comma operator sets error and then returns nullptr.
    if (!console.open(unit.port()))
        return error = "no login", nullptr;
    for (int slot = 0; slot < 80; ++slot) {
        SETTINGS set;
        // Slots differ by output gain, from 0 for slot 0 down to -19.75 for slot 79, and by name,
        // from "Bench Preset 1" to "Bench Preset 80".
        set.set_value(kIdOutputGain, -0.25f * static_cast<float>(slot), kSourceFile);
        tcPresetSummary summary;
        summary.set_name(QString("Bench Preset %1").arg(slot + 1));
        summary.set_checksums(set);
        if (console.pusher.push_preset(static_cast<uint8_t>(slot), set, summary) != 0)
            return error = "fill failed", nullptr;
    }
    ready = true;
    return &unit;
}

void BM_GrabberRead80(benchmark::State& state)
{
    std::string error;
    tcUnitProcess* unit = full_unit(error);
    if (!unit) {
        state.SkipWithError(error.c_str());
        return;
    }
    tcConsole console;
    if (!console.open(unit->port())) {
        state.SkipWithError("no login");
        return;
    }
    SETTINGS out;
    int failed = 0;
    for (auto _ : state)
        for (int slot = 0; slot < 80; ++slot)
            failed += console.grabber.grab_preset(static_cast<uint8_t>(slot), &out) != 0;
    // failed sums the nonzero returns over all passes and slots.
    state.counters["failed"] = failed;
}
// Real time is used because most of the work runs in the unit process and on the socket, which
// this process's CPU time would miss.
BENCHMARK(BM_GrabberRead80)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ToolBackup80(benchmark::State& state)
{
    std::string error;
    tcUnitProcess* unit = full_unit(error);
    if (!unit) {
        state.SkipWithError(error.c_str());
        return;
    }
    const QString address = QString("127.0.19.1:%1").arg(unit->port());
    int failed = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        QProcess tool;
        // Each pass writes into a new temporary folder. A run counts as failed if it does not
        // finish within 60 s, exits nonzero, or prints output not starting with "80 of 80".
        tool.start(SONDREL_TOOL, {"backup", address, dir.filePath("b")});
        failed += !tool.waitForFinished(60000) || tool.exitCode() != 0 ||
                  !tool.readAllStandardOutput().startsWith("80 of 80");
    }
    state.counters["failed"] = failed;
}
BENCHMARK(BM_ToolBackup80)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
