// Parameter map file: time to load the shipped default map (goal: under 10 ms).
#include "base/tcKeys.h"
#include "base/tcRc4.h"
#include "storage/tcSgMaps.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {
void BM_LoadDefaultMap(benchmark::State& state)
{
    QFile xml(SONDREL_SOURCE_DIR "/data/Sondrel_sgmap.xml");
    if (!xml.open(QIODevice::ReadOnly)) {
        state.SkipWithError("data/Sondrel_sgmap.xml not found");
        return;
    }
    QByteArray bytes = xml.readAll();
    // Enciphers the XML with the map key, as the build tool does, so the loader reads the same
    // format as a built map. The key length is sizeof less one, which leaves out the array's
    // terminating byte.
    tcRc4(kSgMapKey, sizeof(kSgMapKey) - 1).apply(bytes.data(), static_cast<size_t>(bytes.size()));
    QTemporaryDir dir;
    QString path = dir.filePath("Sondrel_sgmap.bin");
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    out.close();
    std::string p = path.toStdString();
    // A fresh tcSgMaps each pass means the whole load and parse is timed, not a table kept from an
    // earlier pass.
    for (auto _ : state) {
        tcSgMaps maps(p.c_str());
        if (maps.read() != 0)
            state.SkipWithError("the default map did not load");
        benchmark::DoNotOptimize(maps.get_table(9));
    }
}
BENCHMARK(BM_LoadDefaultMap)->Unit(benchmark::kMillisecond);
} // namespace
