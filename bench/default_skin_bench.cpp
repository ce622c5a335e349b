// Default skin benchmarks: unpack the packed skin into a fresh folder and load it on the product
// bench (the console's start-up path; goal under 20 ms), and paint every object of the face into
// an image at scale 1 and at device pixel ratio 2, first paint (2x pictures read) and later ones.
#include "skin/tcGuiMeter.h"
#include "skin/tcKX9Bench.h"
#include "skin/tcSkinUnpacker.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {
const QString kPacked = QStringLiteral(SONDREL_STAGE_DIR "/gl_skins/default.skin");
const QString kFolder = QStringLiteral(SONDREL_STAGE_DIR "/gl_skins/default");

QGuiApplication& app()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "default_skin_bench";
    static char* argv[] = {name, nullptr};
    static auto* a = new QGuiApplication(argc, argv);
    return *a;
}

std::unique_ptr<tcKX9Bench> load(const QString& folder)
{
    tcGuiMeter::set_max_chans(16);
    auto bench = std::make_unique<tcKX9Bench>(folder);
    bench->set_message_sink([](const QString&) {});
    if (bench->read_skin() != 0) {
        std::fprintf(stderr, "the default skin does not load from %s\n", qPrintable(folder));
        std::abort();
    }
    bench->show_whole_skin();
    return bench;
}

void BM_UnpackAndLoadPacked(benchmark::State& state)
{
    app();
    for (auto _ : state) {
        QTemporaryDir dir;
        tcSkinUnpacker unpacker;
        if (unpacker.unpack(kPacked, dir.path()) != 0)
            state.SkipWithError("cannot unpack default.skin");
        auto bench = load(dir.path());
        benchmark::DoNotOptimize(bench.get());
    }
}
BENCHMARK(BM_UnpackAndLoadPacked)->Unit(benchmark::kMillisecond);

// The parts: loading the staged folder alone (after the first round Qt's pixmap cache holds its
// pictures, so this is the load without picture decoding), and unpacking alone.
void BM_LoadFolder(benchmark::State& state)
{
    app();
    for (auto _ : state) {
        auto bench = load(kFolder);
        benchmark::DoNotOptimize(bench.get());
    }
}
BENCHMARK(BM_LoadFolder)->Unit(benchmark::kMillisecond);

void BM_Unpack(benchmark::State& state)
{
    app();
    for (auto _ : state) {
        QTemporaryDir dir;
        tcSkinUnpacker unpacker;
        if (unpacker.unpack(kPacked, dir.path()) != 0)
            state.SkipWithError("cannot unpack default.skin");
    }
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond);

// The image's device pixel ratio does the doubling; the dirty rectangle stays in skin pixels.
void paint(tcKX9Bench& bench, QImage& image)
{
    QPainter p(&image);
    bench.paint_all(&p, QRect(0, 0, bench.natural_width(), bench.natural_height()));
}

// ratio 1 or 2: the image has that device pixel ratio; the skin coordinates are the same.
void BM_PaintWhole(benchmark::State& state)
{
    app();
    const int ratio = int(state.range(0));
    auto bench = load(kFolder);
    QImage image(bench->natural_width() * ratio, bench->natural_height() * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    paint(*bench, image); // the first paint at ratio 2 reads the 2x pictures
    for (auto _ : state) {
        paint(*bench, image);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintWhole)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Load and the first paint at ratio 2 together: what a high-density screen costs at start-up.
void BM_LoadAndFirstPaintRatio2(benchmark::State& state)
{
    app();
    for (auto _ : state) {
        auto bench = load(kFolder);
        QImage image(bench->natural_width() * 2, bench->natural_height() * 2,
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        paint(*bench, image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_LoadAndFirstPaintRatio2)->Unit(benchmark::kMillisecond);
} // namespace
