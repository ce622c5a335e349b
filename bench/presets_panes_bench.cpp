// The favorite folders and files panes filled from a favorites tree of 50 folders holding 2,000 preset
// files (40 each, every folder with its index): building both panes as the library dialog opens, and the
// files pane showing each of the 50 folders in turn (all 2,000 files).
#include "core/tcAppContext.h"
#include "model/tcSettings.h"
#include "presets/tcPDlgFavFilesBox.h"
#include "presets/tcPDlgFavFoldersBox.h"
#include "storage/tcPresetFile.h"
#include "storage/tcPresetIndex.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
// Creates the application once, on the first call, and never deletes it. argc and argv are static
// because QApplication keeps using them for as long as it lives.
QApplication& bench_app()
{
    static int argc = 1;
    static char name[] = "presets_panes_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Holds a favorites tree on disk under a temporary folder: 50 folders of 40 copies of one preset
// file, each folder with an index naming its files in order.
struct tcBenchFavorites
{
    QTemporaryDir dir;
    tcAppContext ctx;
    QStringList folders;

    // The comma expression creates the application before ctx is built and passes dir.path() as
    // the second argument. dir is declared before ctx, so it already exists here.
    tcBenchFavorites() : ctx(QStringList(), (bench_app(), dir.path()))
    {
        const QString root = dir.path();
        QDir().mkpath(ctx.folders.favorites.absolutePath());
        SETTINGS set;
        // Writes one preset through write_preset and reads its bytes back. Every one of the 2,000
        // files is then a plain byte copy rather than a fresh write_preset call.
        const QByteArray bytes = [&] {
            tcPresetSummary s;
            s.set_name("x");
            QString path = root + "/one.qzl";
            write_preset(s, set, path);
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        for (int f = 0; f < 50; ++f) {
            // Folder names are zero-padded to two digits, so f = 7 gives "Folder 07" and the 50
            // names sort in creation order.
            const QString folder =
                ctx.folders.favorites.filePath(QString("Folder %1").arg(f, 2, 10, QChar('0')));
            QDir().mkpath(folder);
            folders << folder;
            QStringList index;
            for (int n = 0; n < 40; ++n) {
                const QString file = QString("Preset %1.qzl").arg(n, 2, 10, QChar('0'));
                QFile out(folder + "/" + file);
                out.open(QIODevice::WriteOnly);
                out.write(bytes);
                index << file;
            }
            // The index lists the 40 names in the order they were written, "Preset 00" to "Preset
            // 39".
            tcPresetIndex::write(folder, index);
        }
    }
};

tcBenchFavorites& favorites()
{
    // Built on the first call and never deleted, so both benchmarks share one tree and the files
    // are written only once per run, outside every timed loop.
    static tcBenchFavorites* f = new tcBenchFavorites;
    return *f;
}

void BM_OpenFavoritePanes(benchmark::State& state)
{
    tcBenchFavorites& f = favorites();
    for (auto _ : state) {
        // Each pass builds both panes and destroys them. files is destroyed before folders, so the
        // files pane never outlives the folders pane it was given.
        auto folders = std::make_unique<tcPDlgFavFoldersBox>(nullptr, false, f.ctx);
        auto files = std::make_unique<tcPDlgFavFilesBox>(nullptr, false, f.ctx, folders.get());
        benchmark::DoNotOptimize(files->topLevelItemCount());
    }
}
BENCHMARK(BM_OpenFavoritePanes)->Unit(benchmark::kMillisecond);

void BM_ShowAll2000Files(benchmark::State& state)
{
    tcBenchFavorites& f = favorites();
    tcPDlgFavFoldersBox folders(nullptr, false, f.ctx);
    tcPDlgFavFilesBox files(nullptr, false, f.ctx, &folders);
    int rows = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the last pass only: 50 folders × 40 files
        // give 2,000 when every file is listed.
        rows = 0;
        for (const QString& folder : f.folders) {
            files.show_folder(folder);
            rows += files.topLevelItemCount();
        }
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ShowAll2000Files)->Unit(benchmark::kMillisecond);
} // namespace
