// The preset library's costs against the stand-in unit: a copy of all 80 presets through the processor
// pane (progress window, wait cursor, list refills on the way) beside the grabber's bare 80 reads from the
// same unit in the same iterations, and a refill of the pane's 80 rows as every summary report causes.
#include "admin/tcDeviceList.h"
#include "core/tcAppContext.h"
#include "link/tcApIface.h"
#include "presets/CPresetsDlg.h"
#include "presets/tcPDlgArcBox.h"
#include "sim/tcEventWait.h"
#include "sim/tcUnitProcess.h"
#include "storage/tcSgMaps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "presets_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

// The unit with all 80 slots used (lock states mixed) and a console context logged in to it.
struct tcFilledUnit
{
    QTemporaryDir documents;
    tcUnitProcess unit;
    tcAppContext ctx{QStringList(), (app(), documents.path())};
    std::unique_ptr<tcApIface> link;
    std::atomic<int> accepted{0};

    bool open(benchmark::State& state)
    {
        app();
        std::string error;
        if (!unit.start(std::string(SONDREL_STAGE_DIR) + "/sondrel-unit", {"--listen", "127.0.16.2"},
                        error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        ctx.tables->grabber.set_link_source([this] { return ctx.link; });
        ctx.tables->pusher.set_link_source([this] { return ctx.link; });
        QObject::connect(&ctx.tables->hub, &tcLinkHub::sig_connect_accepted, [this] { ++accepted; });
        link =
            std::make_unique<tcApIface>("127.0.16.2", unit.port(), tcQTcpCallbacks{}, ctx.tables->context());
        ctx.link = link.get();
        if (!wait_for_event([&] { return link->is_connected(); }) || link->send_connect(0) <= 0 ||
            !wait_for_event([&] { return accepted > 0; })) {
            state.SkipWithError("no login");
            return false;
        }
        ctx.login_generation = link->generation();
        ctx.status.set_online(true);
        ctx.status.set_connection_state(tcAppStatus::kOnline);
        SETTINGS set;
        for (int slot = 0; slot < 80; ++slot) {
            if (ctx.tables->directory.row(slot)->used)
                continue;
            tcPresetSummary s;
            s.set_name(QString("Bench %1").arg(slot + 1));
            if (ctx.tables->pusher.push_preset(static_cast<uint8_t>(slot), set, s) != 0) {
                state.SkipWithError("unit did not take the presets");
                return false;
            }
            if (slot % 3 != 0)
                link->send_preset_lock(static_cast<uint8_t>(slot), static_cast<uint8_t>(slot % 4));
        }
        return true;
    }
    ~tcFilledUnit()
    {
        ctx.link = nullptr;
        link.reset();
    }
};

double ms_since(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Each iteration reads the 80 presets bare through the grabber, then copies them through the pane; the
// reported time is the pane's, the counters give the bare read and the ratio of the two.
void BM_CopyAll80ThroughPane(benchmark::State& state)
{
    tcFilledUnit u;
    if (!u.open(state))
        return;
    CPresetsDlg dlg(u.ctx, true, nullptr, tcFavoritePanesMaker{});
    dlg.show();
    tcPDlgArcBox* arc = dlg.arc_pane();
    SETTINGS out;
    double bare_total = 0, pane_total = 0;
    int failed = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        for (int slot = 0; slot < 80; ++slot)
            failed += u.ctx.tables->grabber.grab_preset(static_cast<uint8_t>(slot), &out) != 0;
        bare_total += ms_since(t);

        arc->selectAll();
        t.restart();
        arc->slot_copy();
        const double pane = ms_since(t);
        pane_total += pane;
        failed += 80 - dlg.clipboard().count();
        state.SetIterationTime(pane / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bare_total / n;
    state.counters["pane_ms"] = pane_total / n;
    state.counters["ratio"] = pane_total / bare_total;
    state.counters["failed"] = failed;
}
BENCHMARK(BM_CopyAll80ThroughPane)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// One refill of the 80 rows from the directory (names, icons and colours by lock state).
void BM_RefillPane80(benchmark::State& state)
{
    tcFilledUnit u;
    if (!u.open(state))
        return;
    CPresetsDlg dlg(u.ctx, true, nullptr, tcFavoritePanesMaker{});
    dlg.show();
    for (auto _ : state)
        dlg.slot_populate_arc_list();
}
BENCHMARK(BM_RefillPane80)->Unit(benchmark::kMicrosecond);

} // namespace
