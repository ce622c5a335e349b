// Control groups at work on the test skin that holds every object the three groups name (tests/data/
// groups/full, 480 x 400), with the shipped parameter map: the processor switch an operator makes, the
// meter block the meter timer shows ten times a second, and one tweak knob step.
#include "groups/tcControlGroupTweek.h"
#include "groups/tcProductGroups.h"
#include "link/tcLinkTables.h"
#include "skin/tcGQGuiWidget.h"
#include "skin/tcGuiMeter.h"
#include "skin/tcKX9Bench.h"
#include "storage/tcSgMaps.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <array>
#include <cstdlib>
#include <memory>

namespace {
QApplication& app()
{
    static int argc = 1;
    static char name[] = "groups_bench";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// The console's screen: live sets, the shipped map, the host widget and a loaded product bench whose
// groups the real factory made. The widget stays hidden: each benchmark paints into an image itself.
struct Console
{
    QApplication& application = app();
    tcLinkTables tables;
    std::unique_ptr<tcSgMaps> maps = std::make_unique<tcSgMaps>(SONDREL_STAGE_DIR "/Sondrel_sgmap.bin");
    tcGroupEnv env;
    tcGQGuiWidget widget;
    tcKX9Bench* bench = nullptr;
    QImage surface{480, 400, QImage::Format_ARGB32_Premultiplied};
    bool ready = false;

    Console()
    {
        if (maps->read() != 0)
            return;
        env.live = &tables.live;
        env.globals = &tables.globals;
        env.maps = maps.get();
        tcGuiMeter::set_max_chans(16);
        bench = new tcKX9Bench(QStringLiteral(SONDREL_SOURCE_DIR "/tests/data/groups/full"));
        bench->set_message_sink([](const QString&) {}); // the tweak debug lines are not measured
        bench->attach_widget(&widget);
        install_product_groups(*bench, env);
        ready = bench->read_skin() == 0;
        widget.set_bench(bench);
    }
    ~Console() { widget.delete_bench(); }

    void paint(const QRect& r)
    {
        QPainter p(&surface);
        bench->paint(&p, r);
    }
};

Console& console()
{
    static Console* c = new Console;
    return *c;
}

void BM_ProcessorSwitch(benchmark::State& state)
{
    Console& c = console();
    if (!c.ready) {
        state.SkipWithError("the skin or the map did not load");
        return;
    }
    const QRect whole(0, 0, c.bench->natural_width(), c.bench->natural_height());
    int p = 0;
    for (auto _ : state) {
        p = (p + 1) % 8;
        select_live_processor(*c.bench, c.env, p);
        c.paint(whole);
    }
}
BENCHMARK(BM_ProcessorSwitch)->Unit(benchmark::kMicrosecond);

void BM_MeterBlockToPixels(benchmark::State& state)
{
    Console& c = console();
    if (!c.ready) {
        state.SkipWithError("the skin or the map did not load");
        return;
    }
    // Two blocks with different levels in every meter, so every block repaints every bar.
    std::array<std::array<uint8_t, 196>, 2> blocks{};
    for (int b = 0; b < 2; ++b) {
        for (int i = 20; i < 196; ++i)
            blocks[b][i] = uint8_t(b == 0 ? 140 + (i % 100) : 250 - (i % 90));
    }
    // The rectangle the seven meters cover; a block repaints no more than this.
    QRect meters;
    for (const char* name : {"METER_INP", "METER_AGC", "METER_LIM", "METER_FIN", "METER_OUT",
                             "METER_INP_CHAN", "METER_OUT_CHAN"})
        meters |= c.bench->find_object(name)->m_bounds;
    int b = 0;
    for (auto _ : state) {
        c.bench->broadcast_meter_data(blocks[b].data());
        c.paint(meters);
        b ^= 1;
    }
}
BENCHMARK(BM_MeterBlockToPixels)->Unit(benchmark::kMicrosecond);

void BM_TweakStep(benchmark::State& state)
{
    Console& c = console();
    if (!c.ready) {
        state.SkipWithError("the skin or the map did not load");
        return;
    }
    int largest = 0;
    for (int n = 1; n < tcSgMaps::kTables; ++n) {
        if (c.maps->get_table(n)->adjusts.size() > c.maps->get_table(largest)->adjusts.size())
            largest = n;
    }
    state.SetLabel(std::string(c.maps->get_table(largest)->name.c_str()) + ", " +
                   std::to_string(c.maps->get_table(largest)->adjusts.size()) + " adjustments");
    tcControlGroupTweek* tweak = tweak_group(*c.bench);
    const int knob = tweak_id::knob(largest);
    int position = 5;
    for (auto _ : state) {
        position = position == 5 ? 6 : 5; // the operator's step, through the knob's callback
        tweak->on_value(knob, position);
    }
}
BENCHMARK(BM_TweakStep);
} // namespace
