// Meter updates of a full product screen: 7 meters of 16 channels receive new levels and repaint
// their bars, as the meter timer does ten times a second. Reports the share of one core used at
// 10 Hz; repeated levels must cost next to nothing because they repaint nothing.
#include "skin/tcAPBench.h"
#include "skin/tcGuiImage.h"
#include "skin/tcGuiMeter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <array>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace {
constexpr int kMeters = 7;

double cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Percent of one core used when a frame runs ten times a second.
void report_core_share(benchmark::State& state, double cpu_start)
{
    const double per_frame = (cpu_seconds() - cpu_start) / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["core_pct_at_10Hz"] = per_frame * 10.0 * 100.0;
}
constexpr int kChannels = 16;

QApplication& app()
{
    static int argc = 1;
    static char name[] = "skin_controls_bench";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Seven vertical meters of 16 channels side by side, each bar 8 x 200 from a six-section strip.
struct Screen
{
    QApplication& application = app(); // before the bench: its scratch pixmap needs the application
    QTemporaryDir dir;
    tcAPBench bench;
    QWidget host;
    std::vector<tcGuiMeter*> meters;
    QImage surface{kMeters * 180, 220, QImage::Format_ARGB32_Premultiplied};

    Screen()
    {
        tcGuiMeter::set_max_chans(kChannels);
        QImage strip(6 * 8, 200, QImage::Format_ARGB32);
        for (int s = 0; s < 6; ++s)
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 8; ++x)
                    strip.setPixel(s * 8 + x, y, qRgb(40 * s, 255 - y, 100));
        strip.save(dir.filePath("bar.png"));
        QImage bg(170, 210, QImage::Format_ARGB32);
        bg.fill(0xFF202020);
        bg.save(dir.filePath("bg.png"));
        auto image = [&](const char* name, const char* file, int sections) {
            auto* i = new tcGuiImage(name, &bench, bench.take_object_id());
            bench.add_object(i);
            i->m_path = dir.filePath(file);
            i->m_sections = sections;
            return i;
        };
        tcGuiImage* bar = image("bar", "bar.png", 6);
        tcGuiImage* ovr = image("ovr", "bar.png", 6);
        tcGuiImage* back = image("bg", "bg.png", 1);
        for (int m = 0; m < kMeters; ++m) {
            auto* meter = new tcGuiMeter(QString("METER_%1").arg(m), &bench, bench.take_object_id());
            bench.add_object(meter);
            meter->set_x(m * 180);
            meter->m_style = m % 3 == 2 ? tcGuiMeter::kGR20 : tcGuiMeter::kVUFS40;
            meter->m_clip = true;
            meter->m_bar_image = bar;
            meter->m_ovr_image = ovr;
            meter->m_bg_image = back;
            for (int ch = 0; ch < kChannels; ++ch)
                meter->set_bar_pos(ch, 4 + ch * 10, 4, 4 + ch * 10, 205);
            meter->set_host_widget(&host);
            meter->post_load();
            meter->show(true);
            meters.push_back(meter);
        }
        surface.fill(0);
    }

    // One meter tick: new values into every meter, then the repaint the host widget would make of
    // each meter's dirty bars (only when the meter changed).
    void frame(uint32_t seed, bool repaint_changed)
    {
        std::array<uint8_t, kChannels> levels, peaks, ovr;
        QPainter p(&surface);
        for (int m = 0; m < kMeters; ++m) {
            for (int ch = 0; ch < kChannels; ++ch) {
                const uint32_t v = (seed * 2654435761u) ^ (m * 131u + ch * 17u);
                levels[ch] = uint8_t(120 + v % 136);
                peaks[ch] = uint8_t(std::min(255u, levels[ch] + 6u));
                ovr[ch] = (v >> 9) % 50 == 0;
            }
            tcGuiMeter* meter = meters[m];
            const std::vector<uint8_t> before = meter->m_level;
            meter->set_levels(levels.data(), peaks.data(), ovr.data());
            if (repaint_changed && meter->m_level != before) {
                p.save();
                p.setClipRect(meter->bars_rect());
                meter->draw(&p);
                p.restore();
            }
        }
    }
};

void BM_MetersNewLevels(benchmark::State& state)
{
    Screen screen;
    uint32_t seed = 1;
    const double start = cpu_seconds();
    for (auto _ : state)
        screen.frame(seed++, true);
    report_core_share(state, start);
}
BENCHMARK(BM_MetersNewLevels)->Unit(benchmark::kMicrosecond);

// The unit repeats the same block: no meter changes, so nothing is stored or repainted.
void BM_MetersRepeatedLevels(benchmark::State& state)
{
    Screen screen;
    screen.frame(7, true);
    int64_t repaints = 0;
    const double start = cpu_seconds();
    for (auto _ : state) {
        std::vector<uint8_t> before = screen.meters[0]->m_level;
        screen.frame(7, true);
        repaints += screen.meters[0]->m_level != before;
    }
    report_core_share(state, start);
    state.counters["repaints"] = double(repaints);
}
BENCHMARK(BM_MetersRepeatedLevels)->Unit(benchmark::kMicrosecond);
} // namespace
