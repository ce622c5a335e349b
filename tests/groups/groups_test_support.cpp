// Helpers of the control-group tests (see groups_test_support.h).
#include "groups_test_support.h"

#include "base/tcKeys.h"
#include "base/tcRc4.h"
#include "common/test_app.h"
#include "groups/tcControlGroupMain.h"
#include "groups/tcControlGroupPreset.h"
#include "groups/tcControlGroupTweek.h"
#include "groups/tcProductGroups.h"
#include "skin/tcGuiMeter.h"
#include "skin/tcKX9Bench.h"
#include "storage/tcSgMaps.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <QWheelEvent>

#include <cstdlib>
#include <fstream>

namespace {
// The QApplication exists before any test builds a widget.
class tcQtEnvironment : public ::testing::Environment
{
public:
    // Runs once before the first test, so the application object from test_app() exists before any
    // rig builds a widget.
    void SetUp() override { test_app(); }
};
// The pointer is kept only so that the registration runs during static initialisation; gtest owns
// the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const g_qt =
    ::testing::AddGlobalTestEnvironment(new tcQtEnvironment);
} // namespace

tcGroupRig::tcGroupRig(const QString& skin, const tcSgMaps* maps, tcConfigStore* config)
{
    // Every change to the live table reaches record_change with this rig as self. env points into
    // the rig's own tables, so the rig must outlive every group installed from env.
    tables.live.set_callback(record_change, this);
    env.live = &tables.live;
    env.globals = &tables.globals;
    env.maps = maps;
    env.config = config;
    env.inform = [this](const QString& title, const QString& text) { boxes << title << text; };
    tcGuiMeter::set_max_chans(16); // as the console does before it loads a skin
    // A name without a slash, such as "full", becomes SONDREL_TEST_DATA_DIR/groups/full. A name
    // with a slash, such as the folder write_skin returns, is used as it stands.
    const QString folder =
        skin.contains('/') ? skin : QStringLiteral(SONDREL_TEST_DATA_DIR "/groups/") + skin;
    auto* b = new tcKX9Bench(folder);
    b->set_message_sink([this](const QString& line) { messages << line; });
    b->attach_widget(&widget);
    install_product_groups(*b, env);
    // The result is kept in load_result rather than asserted, so a test can check a skin that
    // fails to load.
    load_result = b->read_skin();
    widget.set_bench(b);
    widget.set_window_drag_enabled(false);
    widget.resize(b->natural_width(), b->natural_height());
    widget.show();
}

tcGroupRig::~tcGroupRig()
{
    widget.delete_bench(); // the groups go before the live sets they use
}

// Logs the change before forwarding it to the dirty router, so changes holds every change in the
// order it arrived, whatever the router does next.
void tcGroupRig::record_change(void* self, uint16_t id, int processor, int source)
{
    auto* rig = static_cast<tcGroupRig*>(self);
    rig->changes.push_back({id, processor, source});
    tcDirtyRouter::settings_changed(&rig->tables.router, id, processor, source);
}

tcKX9Bench& tcGroupRig::bench() const
{
    return *static_cast<tcKX9Bench*>(widget.bench());
}

tcControlGroupMain& tcGroupRig::main() const
{
    return *main_group(bench());
}

tcControlGroupPreset& tcGroupRig::preset() const
{
    return *preset_group(bench());
}

tcControlGroupTweek& tcGroupRig::tweak() const
{
    return *tweak_group(bench());
}

tcGuiObject* tcGroupRig::object(const QString& name) const
{
    return bench().find_object(name);
}

QPoint tcGroupRig::centre(const QString& name) const
{
    const tcGuiObject* o = object(name);
    // An object at 10,20 sized 30x40 gives 25,40. An unknown name gives -1,-1, so clicks aimed at
    // it land outside the widget instead of dereferencing null.
    return o ? QPoint(o->m_x + o->m_width / 2, o->m_y + o->m_height / 2) : QPoint(-1, -1);
}

void tcGroupRig::click(const QString& name)
{
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, centre(name));
}

void tcGroupRig::double_click(const QString& name)
{
    QTest::mouseDClick(&widget, Qt::LeftButton, Qt::NoModifier, centre(name));
}

void tcGroupRig::wheel(const QString& name, int notches)
{
    const QPointF at = centre(name);
    // Sends one event per notch, each with the standard 120-unit angle delta; the sign picks the
    // direction. For example, -3 sends three events of -120, and 0 sends nothing.
    for (int k = 0; k < std::abs(notches); ++k) {
        QWheelEvent e(at, widget.mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &e);
    }
}

void tcGroupRig::drag_up(const QString& name, int pixels)
{
    const QPoint at = centre(name);
    // Presses, makes a single move up by pixels and releases at the moved point, with no
    // intermediate moves.
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(&widget, at - QPoint(0, pixels));
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, at - QPoint(0, pixels));
}

QString write_skin(const QTemporaryDir& dir, const QString& body)
{
    // QFile::copy does not overwrite an existing file and its failures are ignored, so calling
    // this twice on the same folder keeps the first images.
    for (const char* image :
         {"bg.png", "bar.png", "check.png", "radio.png", "lamp.png", "button.png", "knob.png"})
        QFile::copy(QStringLiteral(SONDREL_TEST_DATA_DIR "/groups/full/") + image, dir.filePath(image));
    QFile f(dir.filePath("skin.xml"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(("<skin><image id=\"BKGRND\" file=\"bg.png\"/>" + body + "</skin>").toUtf8());
    return dir.path();
}

QImage tcGroupRig::grab()
{
    return widget.grab().toImage();
}

tcTestMap::tcTestMap(const std::string& body, int mapver)
{
    // The map text is enciphered, written to map.bin in the object's own temporary folder and read
    // back through tcSgMaps. The return value of read() is not checked.
    std::string bytes =
        "<sgmap mapver='" + std::to_string(mapver) + "' product='Sondrel'>" + body + "</sgmap>";
    tcRc4 rc4(kSgMapKey, 7);
    rc4.apply(bytes.data(), bytes.size());
    const std::string path = m_dir.filePath("map.bin").toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    m_maps = std::make_unique<tcSgMaps>(path.c_str());
    m_maps->read();
}

std::unique_ptr<tcSgMaps> tcTestMap::shipped()
{
    auto maps = std::make_unique<tcSgMaps>(SONDREL_STAGE_DIR "/Sondrel_sgmap.bin");
    // Returns null when the staged map cannot be read, so a caller can tell that the shipped map
    // is unavailable.
    if (maps->read() != 0)
        return nullptr;
    return maps;
}
