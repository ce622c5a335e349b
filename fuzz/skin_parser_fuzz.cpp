// Fuzz target: arbitrary "skin.xml" loaded into a product bench, every object shown and painted.
#include "skin/tcGuiObject.h"
#include "skin/tcKX9Bench.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
QTemporaryDir* g_dir = nullptr;
}

// Font discovery keeps its caches for the life of the process; they are not findings.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "skin_parser_fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives for the whole run
    g_dir = new QTemporaryDir;
    // One small image the fuzzer can name, so image loading and sections are reached too.
    QImage image(16, 8, QImage::Format_ARGB32);
    image.fill(0xFFFF00FF);
    image.save(g_dir->filePath("a.png"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile f(g_dir->filePath("skin.xml"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    tcKX9Bench bench(g_dir->path());
    bench.set_message_sink([](const QString&) {});
    if (bench.read_skin() != 0)
        return 0;
    for (const auto& o : bench.objects())
        o->show(true);
    QImage target(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&target);
    bench.paint_all(&p, QRect(0, 0, 64, 64));
    bench.tick();
    bench.dispatch_press(5, 5);
    bench.dispatch_move(9, 3, 1);
    bench.dispatch_release(9, 3);
    bench.dispatch_wheel(5, 5, 1, 2);
    return 0;
}
