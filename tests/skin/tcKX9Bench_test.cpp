// Product bench: control groups created by the factory after a load, activated, refreshed and
// told the meters are idle; broadcasts in creation order; only active groups paint; window size;
// edit guard; the "CONTROL" option written when the bench goes.
#include "skin_test_support.h"

#include "skin/tcBenchGroup.h"
#include "skin/tcGQGuiWidget.h"
#include "skin/tcGuiObject.h"
#include "storage/tcConfigStore.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {
// A control group that records the bench's calls and paints its objects when active.
class tcRecordingGroup : public tcBenchGroup
{
public:
    // The log is borrowed, not owned. Each call appends "<group name> <event>", so the test can
    // check the order in which the bench calls its groups.
    tcRecordingGroup(QString name, QStringList* log) : m_name(std::move(name)), m_log(log) {}
    void set_active(bool on) override
    {
        m_active = on;
        note(on ? "active" : "inactive");
    }
    bool is_active() const override { return m_active; }
    void refresh_all() override { note("refresh"); }
    void param_changed(int id, int processor) override
    {
        note(QString("param %1 %2").arg(id).arg(processor));
    }
    void global_changed(int id) override { note(QString("global %1").arg(id)); }
    void meters_idle() override { note("idle"); }
    void meter_data(const uint8_t* block) override { note(QString("meters %1").arg(block[0])); }
    void paint_group(QPainter* p, const QRect& r) override
    {
        // The note comes before the active check, so "paint" in the log records that the bench
        // called this group, not that anything was drawn.
        note("paint");
        if (m_active && object && object->intersects(r))
            object->draw(p);
    }
    tcGuiObject* object = nullptr;

private:
    void note(const QString& what) { m_log->append(m_name + " " + what); }
    QString m_name;
    QStringList* m_log;
    bool m_active = false;
};

// A background picture and a red 4 x 4 frame at (2, 2); the tests write bg.png at the size each
// one needs.
const char* const kSkin = R"(<skin><image id="BKGRND" file="bg.png"/>
<frame id="BOX" fill="1" color="FF0000"><position x="2" y="2" w="4" h="4"/></frame></skin>)";
} // namespace

// After a load, each group made by the factory is activated and refreshed in creation order, and
// only then are all of them told the meters are idle.
TEST(tcKX9Bench, GroupsAreMadeActivatedRefreshedAndBroadcastInOrder)
{
    tcTestSkin s(kSkin);
    s.write_image("bg.png", 10, 10, 0xFF0000FF);
    tcTestBench t(s.folder());
    QStringList log;
    tcRecordingGroup* preset = nullptr;
    t.bench->set_group_factory([&](tcKX9Bench& b) {
        for (const char* name : {"Main", "Preset", "Tweak"}) {
            auto g = std::make_unique<tcRecordingGroup>(name, &log);
            if (QString(name) == "Preset")
                preset = g.get();
            b.add_control_group(std::move(g));
        }
    });
    ASSERT_EQ(t.load(), 0);
    EXPECT_EQ(log, QStringList({"Main active", "Main refresh", "Preset active", "Preset refresh",
                                "Tweak active", "Tweak refresh", "Main idle", "Preset idle", "Tweak idle"}));
    log.clear();
    // 0x1234 appears in the log as 4660 because note formats the id in decimal.
    t.bench->broadcast_param_changed(0x1234, 2);
    t.bench->broadcast_global_changed(7);
    const uint8_t block[196] = {42};
    t.bench->broadcast_meter_data(block);
    // Selecting a processor ends with every group being told the meters are idle, which is the
    // last three log lines.
    t.bench->select_processor(3);
    EXPECT_EQ(t.bench->processor(), 3);
    EXPECT_EQ(log,
              QStringList({"Main param 4660 2", "Preset param 4660 2", "Tweak param 4660 2", "Main global 7",
                           "Preset global 7", "Tweak global 7", "Main meters 42", "Preset meters 42",
                           "Tweak meters 42", "Main idle", "Preset idle", "Tweak idle"}));

    // Painting: the background under the dirty rectangle, then the active groups only.
    tcGuiObject* box = t.bench->find_object("BOX");
    box->show(true);
    preset->object = box;
    preset->set_active(false);
    log.clear();
    QImage c(10, 10, QImage::Format_ARGB32);
    c.fill(0xFF808080);
    {
        QPainter p(&c);
        // The dirty rectangle spans x 0 to 3. The blue background is drawn only there, and the
        // frame at 2 to 5 is cut at x 3, so (5, 5) stays grey.
        t.bench->paint(&p, QRect(0, 0, 4, 10));
    }
    // Preset is inactive, so the bench does not call its paint_group at all.
    EXPECT_EQ(log, QStringList({"Main paint", "Tweak paint"}));
    EXPECT_EQ(c.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(c.pixel(3, 3), 0xFF0000FFu); // the frame is bound only by the inactive group
    EXPECT_EQ(c.pixel(5, 5), 0xFF808080u); // outside the dirty rectangle
    preset->set_active(true);
    {
        QPainter p(&c);
        t.bench->paint(&p, QRect(0, 0, 4, 10));
    }
    EXPECT_EQ(c.pixel(3, 3), 0xFFFF0000u);
    EXPECT_EQ(c.pixel(5, 5), 0xFF808080u); // clipped to the dirty rectangle
}

// At scale 1.5 the 64 x 48 background gives a 96 x 72 window. The option CONTROL, preset to 5,
// reads 0 once the widget deletes the bench.
TEST(tcKX9Bench, WindowSizeEditGuardAndTheControlOption)
{
    tcTestSkin s(kSkin);
    s.write_image("bg.png", 64, 48, 0xFF0000FF);
    QTemporaryDir store_dir;
    const QString store_path = store_dir.filePath("app.ini");
    tcGQGuiWidget widget;
    {
        tcConfigStore store(store_path);
        store.set_int("OPTIONS", "CONTROL", 5);
        // The bench is created with new and handed to the widget by set_bench. delete_bench
        // removes it while the store still exists, so the CONTROL value it writes can be read
        // back.
        auto* bench = new tcKX9Bench(s.folder());
        bench->set_message_sink([](const QString&) {});
        bench->attach_widget(&widget);
        bench->set_config_store(&store);
        bench->set_scale(1.5f, 1.5f);
        ASSERT_EQ(bench->read_skin(), 0);
        bench->apply_window_size();
        EXPECT_EQ(widget.size(), QSize(96, 72));
        EXPECT_TRUE(widget.windowFlags() & Qt::FramelessWindowHint);
        for (const auto& o : bench->objects())
            EXPECT_EQ(o->host_widget(), &widget);

        EXPECT_FALSE(bench->is_edit_blocked(1001));
        // Before a guard is set no id is blocked; the guard blocks only 1001.
        bench->set_edit_guard([](int id) { return id == 1001; });
        EXPECT_TRUE(bench->is_edit_blocked(1001));
        EXPECT_FALSE(bench->is_edit_blocked(1002));
        tcGuiObject* box = bench->find_object("BOX");
        // edit_allowed follows the guard for the bound id, and a greyed disable blocks edits even
        // for an id the guard allows.
        box->bind(nullptr, 1001);
        EXPECT_FALSE(box->edit_allowed());
        box->bind(nullptr, 1002);
        EXPECT_TRUE(box->edit_allowed());
        box->set_disabled(kDisabledGreyed);
        EXPECT_FALSE(box->edit_allowed());

        widget.set_bench(bench);
        widget.delete_bench();
        EXPECT_EQ(widget.bench(), nullptr);
        EXPECT_EQ(store.get_int("OPTIONS", "CONTROL", -1), 0);
    }
}
