// Skin engine benchmarks: load of a generated skin of about 150 objects, the load of label skins of
// 150 and 10,000 objects (the load must grow linearly), alone and with every label shown, whole paints
// at scale 1 and 1.5, and the paint of one knob-sized dirty rectangle.
#include "skin/tcBenchGroup.h"
#include "skin/tcGuiObject.h"
#include "skin/tcKX9Bench.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {
// Stands in for the control groups: binds every object but the background and paints those that
// meet the dirty rectangle, as a group does.
class tcAllObjectsGroup : public tcBenchGroup
{
public:
    // Keeps a reference to the bench, so it must not outlive the tcKX9Bench that created it in
    // loaded().
    explicit tcAllObjectsGroup(tcBench& bench) : m_bench(bench) {}
    // The active flag is only stored and every other callback does nothing, so this group costs
    // only in paint_group.
    void set_active(bool on) override { m_active = on; }
    bool is_active() const override { return m_active; }
    void refresh_all() override {}
    void param_changed(int, int) override {}
    void global_changed(int) override {}
    void meters_idle() override {}
    void meter_data(const uint8_t*) override {}
    // Draws every object except BKGRND whose bounds meet r. save and restore keep painter changes
    // made by draw from leaking into later painting.
    void paint_group(QPainter* p, const QRect& r) override
    {
        p->save();
        for (const auto& o : m_bench.objects())
            if (o->name() != QLatin1String("BKGRND") && o->intersects(r))
                o->draw(p);
        p->restore();
    }

private:
    tcBench& m_bench;
    bool m_active = false;
};

// The application and a skin folder shared by every benchmark of the run.
struct tcBenchSkin
{
    tcBenchSkin()
    {
        // The offscreen platform is chosen only when none is set, and it must be set before
        // QGuiApplication is constructed to take effect.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because QGuiApplication keeps using argc and argv for its whole lifetime.
        static int argc = 1;
        static char name[] = "skin_bench";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
        // Each strip image is sections × frame width wide: the knob is 64 × 40 = 2560 by 40, the
        // button 12 × 60 = 720 by 20.
        write_image("bg.png", 800, 480, 0xFF203040);
        write_image("knob.png", 64 * 40, 40, 0xFF808080); // 64 positions of 40 x 40
        write_image("ring.png", 24 * 40, 40, 0xFFFF8000);
        write_image("button.png", 12 * 60, 20, 0xFF406080);
        write_image("lamp.png", 3 * 16, 16, 0xFF00FF00);
        write_image("focus.png", 44, 44, 0x80FFFFFF);

        QString xml = "<skin>\n<image id=\"BKGRND\" file=\"bg.png\"/>\n"
                      "<image id=\"KNOB\" file=\"knob.png\" sections=\"64\"/>\n"
                      "<image id=\"RING\" file=\"ring.png\" sections=\"24\"/>\n"
                      "<image id=\"BUTTON\" file=\"button.png\" sections=\"12\"/>\n"
                      "<image id=\"LAMP\" file=\"lamp.png\" sections=\"3\"/>\n"
                      "<image id=\"FOCUS\" file=\"focus.png\"/>\n"
                      "<offset id=\"ROW\" value=\"60\"/><font id=\"SMALL\" size=\"12\"/>\n"
                      "<gradient id=\"GRAD\" stops=\"0.0,202020;0.5,404040;1.0,101010\"/>\n";
        // The count starts at 6 for the six image definitions above. With 48 knobs, 30 labels, 20
        // frames, 20 buttons, 14 displays and 12 lamps it reaches 150.
        int objects = 6;
        // Knobs form 4 rows of 12: x = 20 + (i % 12) × 64 and y = ROW + (i / 12) × 90. For
        // example, i = 13 gives x 84 and y "ROW+90".
        for (int i = 0; i < 48; ++i, ++objects)
            xml += QString("<knob id=\"K%1\" type=\"RING_BAR\"><position x=\"%2\" y=\"ROW+%3\"/>"
                           "<text value=\"Knob %1\" y=\"42\" font=\"SMALL\"/><bitmap kimage=\"KNOB\" "
                           "limage=\"RING\"/>"
                           "<focus x=\"-2\" y=\"-2\" image=\"FOCUS\"/></knob>\n")
                       .arg(i)
                       .arg(20 + (i % 12) * 64)
                       .arg((i / 12) * 90);
        for (int i = 0; i < 30; ++i, ++objects)
            xml += QString("<label id=\"L%1\"><position x=\"%2\" y=\"20\"/><text value=\"Label %1\" "
                           "color=\"FFFFFF\"/>"
                           "</label>\n")
                       .arg(i)
                       .arg(10 + i * 26);
        for (int i = 0; i < 20; ++i, ++objects)
            xml += QString("<frame id=\"F%1\" vgrad=\"GRAD\" radius=\"4\" border=\"1\" color=\"C0C0C0\">"
                           "<position x=\"%2\" y=\"430\" w=\"36\" h=\"40\"/></frame>\n")
                       .arg(i)
                       .arg(10 + i * 39);
        for (int i = 0; i < 20; ++i, ++objects)
            xml += QString("<button id=\"B%1\"><position x=\"%2\" y=\"400\"/><text value=\"B%1\"/>"
                           "<bitmap image=\"BUTTON\"/></button>\n")
                       .arg(i)
                       .arg(10 + i * 39);
        for (int i = 0; i < 14; ++i, ++objects)
            xml += QString("<display id=\"D%1\"><position x=\"%2\" y=\"380\" w=\"50\" h=\"14\"/></display>\n")
                       .arg(i)
                       .arg(10 + i * 55);
        for (int i = 0; i < 12; ++i, ++objects)
            xml += QString("<lamp id=\"P%1\"><position x=\"%2\" y=\"4\"/><bitmap image=\"LAMP\"/></lamp>\n")
                       .arg(i)
                       .arg(400 + i * 30);
        xml += "</skin>\n";
        object_count = objects;
        // If the file cannot be opened nothing is written, and later loads read whatever the
        // folder holds.
        QFile f(dir.filePath("skin.xml"));
        if (f.open(QIODevice::WriteOnly))
            f.write(xml.toUtf8());
    }
    void write_image(const char* file, int w, int h, QRgb colour)
    {
        // Solid-colour ARGB32 image saved into the skin folder; QImage picks the PNG format from
        // the file extension.
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour);
        image.save(dir.filePath(file));
    }
    // Scale and group factory are set before read_skin so they apply to the load. Afterwards every
    // object is shown, so the single tcAllObjectsGroup paints them all.
    std::unique_ptr<tcKX9Bench> loaded(float scale)
    {
        auto bench = std::make_unique<tcKX9Bench>(dir.path());
        bench->set_message_sink([](const QString&) {});
        bench->set_scale(scale, scale);
        bench->set_group_factory(
            [](tcKX9Bench& b) { b.add_control_group(std::make_unique<tcAllObjectsGroup>(b)); });
        bench->read_skin();
        for (const auto& o : bench->objects())
            o->show(true);
        return bench;
    }

    std::unique_ptr<QGuiApplication> app;
    QTemporaryDir dir;
    int object_count = 0;
};

tcBenchSkin& skin()
{
    // Built on the first call. Every benchmark reaches it, directly or through label_skin, so the
    // application exists before any skin is loaded.
    static tcBenchSkin s;
    return s;
}

// A fresh bench each pass, with no group factory and no objects shown, so only the parse and load
// are timed.
void BM_LoadSkin(benchmark::State& state)
{
    tcBenchSkin& s = skin();
    for (auto _ : state) {
        tcKX9Bench bench(s.dir.path());
        bench.set_message_sink([](const QString&) {});
        benchmark::DoNotOptimize(bench.read_skin());
    }
    state.counters["objects"] = s.object_count;
}
BENCHMARK(BM_LoadSkin)->Unit(benchmark::kMillisecond);

// A skin of a background and n labels with text, each in the anonymous container labels open.
struct tcLabelSkin
{
    // Only skin.xml is written here. Labels are placed 20 to a row, x = (i % 20) × 40 and y = (i /
    // 20) % 480. For example, i = 9999 gives x 760 and y 499 % 480 = 19.
    explicit tcLabelSkin(int n)
    {
        QString xml = "<skin>\n<image id=\"BKGRND\" file=\"bg.png\"/>\n";
        for (int i = 0; i < n; ++i)
            xml +=
                QString("<label id=\"L%1\"><position x=\"%2\" y=\"%3\"/><text value=\"Label %1\"/></label>\n")
                    .arg(i)
                    .arg((i % 20) * 40)
                    .arg((i / 20) % 480);
        xml += "</skin>\n";
        QFile f(dir.filePath("skin.xml"));
        if (f.open(QIODevice::WriteOnly))
            f.write(xml.toUtf8());
    }
    QTemporaryDir dir;
};

tcLabelSkin& label_skin(int n)
{
    skin(); // the application
    // One skin per label count, built on its first request and reused by both label benchmarks and
    // each of their runs.
    static std::map<int, std::unique_ptr<tcLabelSkin>> skins;
    auto& s = skins[n];
    if (!s)
        s = std::make_unique<tcLabelSkin>(n);
    return *s;
}

// Loads the n-label skin over and over; with shown, every label is then shown, as control groups binding
// them all would, so each text is measured.
void load_labels(benchmark::State& state, bool shown)
{
    const int n = int(state.range(0));
    tcLabelSkin& s = label_skin(n);
    for (auto _ : state) {
        tcKX9Bench bench(s.dir.path());
        bench.set_message_sink([](const QString&) {});
        benchmark::DoNotOptimize(bench.read_skin());
        // Both variants call show on every object and differ only in the value passed, so the gap
        // between them is the cost of showing.
        for (const auto& o : bench.objects())
            o->show(shown);
    }
    state.counters["objects"] = n;
}

void BM_LoadLabels(benchmark::State& state)
{
    load_labels(state, false);
}
BENCHMARK(BM_LoadLabels)->Arg(150)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadLabelsShown(benchmark::State& state)
{
    load_labels(state, true);
}
BENCHMARK(BM_LoadLabelsShown)->Arg(150)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PaintWhole(benchmark::State& state)
{
    // The argument is a percentage: 100 gives scale 1.0 and 150 gives 1.5, making the target 1200
    // × 720.
    const float scale = state.range(0) / 100.0f;
    auto bench = skin().loaded(scale);
    const int w = int(800 * scale), h = int(480 * scale);
    QImage target(w, h, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A new painter each pass, ended when it leaves scope, so begin and end on the image are
        // part of every timed paint.
        QPainter p(&target);
        bench->paint(&p, QRect(0, 0, w, h));
    }
}
BENCHMARK(BM_PaintWhole)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_PaintOneKnobRect(benchmark::State& state)
{
    auto bench = skin().loaded(1.0f);
    // K13 is the second knob of the second row, at x 84 and y ROW+90 before scaling.
    tcGuiObject* knob = bench->find_object("K13");
    // The repaint covers just this knob's bounds. Only objects meeting it are drawn by
    // tcAllObjectsGroup, and its area is reported as dirty_px.
    const QRect dirty = knob->m_bounds;
    QImage target(800, 480, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&target);
        bench->paint(&p, dirty);
    }
    state.counters["dirty_px"] = dirty.width() * dirty.height();
}
BENCHMARK(BM_PaintOneKnobRect)->Unit(benchmark::kMicrosecond);
} // namespace
