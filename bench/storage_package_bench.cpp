// Preset packages: building and installing a favorites tree of 80 presets in two folders.
#include "model/tcSettings.h"
#include "storage/tcPresetFile.h"
#include "storage/tcPresetIndex.h"
#include "storage/tcPresetPackage.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

namespace {
// Lays out 80 presets with default settings. Numbers 0 to 39 go in root and 40 to 79 in root/Sub,
// and each folder gets an index of its names in creation order.
void make_tree(const QString& root)
{
    SETTINGS set;
    tcPresetSummary summary;
    QStringList top, sub;
    for (int i = 0; i < 80; ++i) {
        QString folder = i < 40 ? root : root + "/Sub";
        QDir().mkpath(folder);
        // Two-digit zero padding keeps name order and number order alike; for example, 7 gives
        // "Preset 07.qzl".
        QString name = QString("Preset %1.qzl").arg(i, 2, 10, QChar('0'));
        summary.set_name(name);
        write_preset(summary, set, folder + "/" + name);
        (i < 40 ? top : sub) << name;
    }
    tcPresetIndex::write(root, top);
    tcPresetIndex::write(root + "/Sub", sub);
}

void BM_BuildPackage(benchmark::State& state)
{
    QTemporaryDir dir;
    make_tree(dir.filePath("Tree"));
    // Each pass rebuilds the package at the same path from the unchanged tree.
    for (auto _ : state)
        benchmark::DoNotOptimize(build_package(dir.filePath("Tree"), dir.filePath("Tree.pkg")));
}
BENCHMARK(BM_BuildPackage)->Unit(benchmark::kMicrosecond);

// The package is built once, outside the loop. Each pass empties and recreates the favorites
// folder with timing paused, so only the install is measured.
void BM_InstallPackage(benchmark::State& state)
{
    QTemporaryDir dir;
    make_tree(dir.filePath("Tree"));
    build_package(dir.filePath("Tree"), dir.filePath("Tree.pkg"));
    QString favorites = dir.filePath("favorites");
    for (auto _ : state) {
        state.PauseTiming();
        QDir(favorites).removeRecursively();
        QDir().mkpath(favorites);
        state.ResumeTiming();
        benchmark::DoNotOptimize(install_package(dir.filePath("Tree.pkg"), favorites, nullptr));
    }
}
BENCHMARK(BM_InstallPackage)->Unit(benchmark::kMicrosecond);
} // namespace
