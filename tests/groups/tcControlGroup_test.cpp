// Control group base, seen through the product groups on small skins: binding by name and through
// containers, painting only while active, a value-bound knob and display driven by the operator, and
// model changes for another processor.
#include "groups_test_support.h"

#include "common/comma_locale.h"

#include "groups/tcControlGroupMain.h"
#include "groups/tcControlGroupPreset.h"
#include "groups/tcProductGroups.h"
#include "skin/tcDisplayEditDlg.h"
#include "skin/tcGuiDisplay.h"
#include "skin/tcGuiKnob.h"
#include "skin/tcKX9Bench.h"
#include "storage/tcConfigStore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
QString text_of(tcGroupRig& rig, const char* name)
{
    return rig.object(name)->m_text;
}

int knob_value(tcGroupRig& rig, const char* name)
{
    return static_cast<tcGuiKnob*>(rig.object(name))->m_value;
}

QString current_text(tcGroupRig& rig, int processor, uint16_t id)
{
    return QString::fromLatin1(rig.set(processor).current_text(id).c_str());
}

// Answers the entry dialog that a double click on an editable display opens: types text and presses Ok.
void answer_entry_dialog(const QString& text)
{
    QTimer::singleShot(0, [text] {
        auto* dlg = qobject_cast<tcDisplayEditDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        QTest::keyClicks(dlg->m_edit, text);
        dlg->m_ok->click();
    });
}
} // namespace

TEST(tcControlGroup, MissingObjectsLeaveNoEntryAndTheirHandlersDoNothing)
{
    QTemporaryDir dir;
    tcConfigStore store(dir.filePath("app.ini"));
    // No selector, no status displays, no online box, no containers: only the input knob.
    tcGroupRig rig(
        write_skin(dir, R"(<knob id="IO_INP_KNOB"><position x="10" y="10"/><bitmap kimage="KNOB"/></knob>)"),
        nullptr, &store);
    ASSERT_EQ(rig.load_result, 0);
    ASSERT_EQ(rig.main().bound().size(), 1u);
    EXPECT_EQ(rig.main().bound()[0].control_id, 1081);
    EXPECT_TRUE(rig.main().containers().empty());
    for (int id : {1013, 1014, 1026, 1082, 3000}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(rig.main().find_bound(id), nullptr);
    }
    // The handlers of the missing objects: no object changes, no configuration write, no crash.
    rig.main().set_object_text(1014, "Online");
    rig.main().set_display_alarm(1014, 1);
    rig.main().set_container_visible(1003, true);
    rig.main().set_flag(1013, 1);
    EXPECT_EQ(store.get_int("OPTIONS", "ONLINE", -1), -1);
    select_live_processor(rig.bench(), rig.env, 5); // the view refresh skips the missing selector
    EXPECT_EQ(rig.tables.live.selected(), 5);
    // The one bound knob still works: the display it would update is simply absent.
    rig.wheel("IO_INP_KNOB", 1);
    EXPECT_EQ(rig.changes, std::vector<tcChange>({{0x0102, 5, 2}}));
}

TEST(tcControlGroup, ContainersBindTheirMembersAndShowWithTheirId)
{
    tcGroupRig rig;
    ASSERT_EQ(rig.load_result, 0);
    struct Case
    {
        const char* container;
        int id;
        const char* member;
    };
    const Case cases[] = {
        {"MAIN_FREE_DRAW", 1000, "MAIN_FREE_DRAW::PANEL"},
        {"CH_D_FREE_DRAW", 1004, "CH_D_FREE_DRAW::PANEL"},
        {"PSET_FREE_DRAW", 2001, "PSET_FREE_DRAW::TREE_FRAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.container);
        tcControlGroup& group = c.id == 2001 ? static_cast<tcControlGroup&>(rig.preset()) : rig.main();
        tcGuiObject* member = rig.object(c.member);
        bool found = false;
        for (const auto& b : group.bound()) {
            if (b.object == member) {
                EXPECT_EQ(b.control_id, 0);
                found = true;
            }
        }
        EXPECT_TRUE(found);
        EXPECT_EQ(group.find_bound(c.id), nullptr); // a container is never looked up as an object
        group.set_container_visible(c.id, false);
        EXPECT_FALSE(member->is_visible());
        group.set_container_visible(c.id, true);
        EXPECT_TRUE(member->is_visible());
    }
}

TEST(tcControlGroup, AnInactiveGroupPaintsNothing)
{
    tcGroupRig rig;
    ASSERT_EQ(rig.load_result, 0);
    const QPoint main_panel = rig.centre("MAIN_FREE_DRAW::PANEL");
    const QPoint tweak_knob = rig.centre("TWEEK_K_A");
    const QRgb knob_pixel = rig.grab().pixel(tweak_knob);
    EXPECT_EQ(rig.grab().pixel(main_panel), 0xFF808080u);
    rig.main().set_active(false);
    EXPECT_FALSE(rig.main().is_active());
    // The objects stay where they are, yet nothing of the main group is drawn over the background.
    rig.object("MAIN_FREE_DRAW::PANEL")->show(true);
    QImage shot = rig.grab();
    EXPECT_EQ(shot.pixel(main_panel), 0xFF202020u);
    EXPECT_EQ(shot.pixel(rig.centre("METER_INP")), 0xFF202020u);
    EXPECT_EQ(shot.pixel(tweak_knob), knob_pixel); // another group still paints
    rig.main().set_active(true);
    EXPECT_EQ(rig.grab().pixel(main_panel), 0xFF808080u);
}

TEST(tcControlGroup, AValueKnobTurnedOnceSetsItsParameterOnceAndItsDisplay)
{
    struct Case
    {
        const char* knob;
        const char* display;
        uint16_t id;
        int notches;
    };
    const Case cases[] = {
        {"IO_INP_KNOB", "IO_INP_DSPY", 0x0102, 1},
        {"IO_OUT_KNOB", "IO_OUT_DSPY", 0x0180, -1},
        {"IO_BAL_KNOB", "IO_BAL_DSPY", 0x0103, 1},
        {"IO_HPF_KNOB", "IO_HPF_DSPY", 0x0200, 1},
    };
    tcGroupRig rig;
    ASSERT_EQ(rig.load_result, 0);
    select_live_processor(rig.bench(), rig.env, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knob);
        const uint32_t before = rig.set(3).get_raw(c.id);
        EXPECT_EQ(knob_value(rig, c.knob), int(before));
        EXPECT_EQ(text_of(rig, c.display), current_text(rig, 3, c.id));
        rig.changes.clear();
        rig.wheel(c.knob, c.notches);
        EXPECT_EQ(rig.set(3).get_raw(c.id), before + c.notches);
        EXPECT_EQ(rig.changes, std::vector<tcChange>({{c.id, 3, 2}}));
        EXPECT_TRUE(rig.tables.map_dirty.test(3, c.id)); // on its way to the unit
        EXPECT_FALSE(rig.tables.gui_dirty.test(3, c.id));
        EXPECT_EQ(knob_value(rig, c.knob), int(before + c.notches));
        EXPECT_EQ(text_of(rig, c.display), current_text(rig, 3, c.id));
    }
}

TEST(tcControlGroup, ANumberTypedIntoADisplaySetsTheNearestValueAndMovesTheKnob)
{
    struct Case
    {
        const char* display;
        const char* knob;
        uint16_t id;
        const char* typed;
        float value;
        float step; // how far the nearest value of the parameter may lie
    };
    const Case cases[] = {
        {"IO_INP_DSPY", "IO_INP_KNOB", 0x0102, "2.5", 2.5f, 0.01f},
        {"IO_OUT_DSPY", "IO_OUT_KNOB", 0x0180, "-7.3", -7.3f, 0.3f},
        {"IO_HPF_DSPY", "IO_HPF_KNOB", 0x0200, "151", 151.0f, 5.0f},
    };
    tcGroupRig rig;
    ASSERT_EQ(rig.load_result, 0);
    // The desktop's decimal sign must not matter: 2.5 typed on a comma-decimal desktop stays 2.5.
    QTemporaryDir locale_dir;
    const bool comma_locale = use_comma_locale(locale_dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        rig.changes.clear();
        answer_entry_dialog(c.typed);
        rig.double_click(c.display);
        const uint32_t raw = rig.set(0).raw_of_value(c.id, c.value);
        EXPECT_EQ(rig.set(0).get_raw(c.id), raw);
        EXPECT_NEAR(rig.set(0).get_value(c.id), c.value, c.step);
        EXPECT_EQ(rig.changes, std::vector<tcChange>({{c.id, 0, 2}}));
        EXPECT_EQ(knob_value(rig, c.knob), int(raw));
        EXPECT_EQ(text_of(rig, c.display), current_text(rig, 0, c.id));
    }
    restore_c_locale();
    if (!comma_locale)
        GTEST_LOG_(INFO) << "no localedef: typed numbers checked in the C locale only";

    // Text that is not a number (the entry pattern keeps it from the dialog) counts as 0.
    rig.main().on_display_entry(1082, "abc");
    EXPECT_EQ(rig.set(0).get_raw(0x0102), rig.set(0).raw_of_value(0x0102, 0.0f));
    EXPECT_EQ(knob_value(rig, "IO_INP_KNOB"), int(rig.set(0).get_raw(0x0102)));
}

TEST(tcControlGroup, AChangeOfAnotherProcessorChangesNoObject)
{
    tcGroupRig rig;
    ASSERT_EQ(rig.load_result, 0);
    const int knob = knob_value(rig, "IO_INP_KNOB");
    const QString text = text_of(rig, "IO_INP_DSPY");
    rig.set(2).set_raw(0x0102, rig.set(2).get_raw(0x0102) + 7, 3);
    rig.bench().broadcast_param_changed(0x0102, 2);
    EXPECT_EQ(knob_value(rig, "IO_INP_KNOB"), knob);
    EXPECT_EQ(text_of(rig, "IO_INP_DSPY"), text);
    // The same change on the selected processor reaches the knob and the display, and goes nowhere else.
    rig.set(0).set_raw(0x0102, rig.set(0).get_raw(0x0102) + 7, 3);
    rig.changes.clear();
    rig.bench().broadcast_param_changed(0x0102, 0);
    EXPECT_EQ(knob_value(rig, "IO_INP_KNOB"), knob + 7);
    EXPECT_EQ(text_of(rig, "IO_INP_DSPY"), current_text(rig, 0, 0x0102));
    EXPECT_TRUE(rig.changes.empty());
}
