// Tweak group: knobs moving parameters through the map tables, the fix that stops at a range edge,
// labels and displays from the map, unit reports, knobs without a map, the edit restriction, and a
// 0 -> 10 -> 0 round trip of every table of the shipped map.
#include "groups_test_support.h"

#include "groups/tcControlGroupTweek.h"
#include "groups/tcProductGroups.h"
#include "model/tcLiveSettings.h"
#include "model/tcPresetSummary.h"
#include "skin/tcGuiKnob.h"
#include "skin/tcKX9Bench.h"
#include "storage/tcSgMaps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
constexpr uint16_t kEq1Lift = 0x1286; // "Para EQ 1 Lift", -14 to 14 dB

// One relative adjustment of "Para EQ 1 Lift" rising 1 dB per position (0 at position 5).
const char* const kOneRelative = R"(<sid name="Para EQ 1 Lift" id="1286"/>
<map table="1" name="Body" offset="-5"><adj sid="Para EQ 1 Lift" type="relative" val="-5,-4,-3,-2,-1,0,1,2,3,4,5"/></map>)";

int knob(tcGroupRig& rig, const char* name)
{
    return static_cast<tcGuiKnob*>(rig.object(name))->m_value;
}
} // namespace

TEST(tcControlGroupTweek, AMoveTowardsARangeEdgeStopsAtTheLastPositionInside)
{
    tcTestMap map(kOneRelative);
    tcGroupRig rig(QStringLiteral("full"), &map.maps());
    ASSERT_EQ(rig.load_result, 0);
    rig.set(0).set_value(kEq1Lift, 13.0f, 3); // 1 dB below its highest value
    ASSERT_EQ(rig.set(0).get_int(0x1200), 5u);
    rig.messages.clear();
    rig.drag_up("TWEEK_K_A", 3); // the operator turns the knob from 5 to 8 in one move
    EXPECT_EQ(knob(rig, "TWEEK_K_A"), 6);
    EXPECT_EQ(rig.set(0).get_int(0x1200), 6u);
    EXPECT_FLOAT_EQ(rig.set(0).get_value(kEq1Lift), 14.0f);
    EXPECT_EQ(rig.messages, QStringList({"TWEEK FIX:  pos=8  old=5  new=6", "TWEEK: Body  6 (1)"}));
    EXPECT_EQ(rig.object("TWEEK_D_A")->m_text, "1"); // position plus the table's offset

    // At the edge nothing moves any more; the way back is free.
    rig.messages.clear();
    rig.wheel("TWEEK_K_A", 1);
    EXPECT_EQ(knob(rig, "TWEEK_K_A"), 6);
    EXPECT_EQ(rig.messages, QStringList({"TWEEK FIX:  pos=7  old=6  new=6"}));
    rig.wheel("TWEEK_K_A", -2);
    EXPECT_EQ(knob(rig, "TWEEK_K_A"), 4);
    EXPECT_FLOAT_EQ(rig.set(0).get_value(kEq1Lift), 12.0f);
}

TEST(tcControlGroupTweek, MovingBackToTheCurrentPositionChangesNothing)
{
    tcTestMap map(kOneRelative);
    tcGroupRig rig(QStringLiteral("full"), &map.maps());
    ASSERT_EQ(rig.load_result, 0);
    rig.messages.clear();
    rig.changes.clear();
    rig.tweak().on_value(3000, 5); // what the knob reports when it comes back to where it was
    EXPECT_EQ(rig.messages, QStringList({"TWEEK FIX:  pos=5  old=5  new=5"}));
    EXPECT_TRUE(rig.changes.empty());
    EXPECT_EQ(knob(rig, "TWEEK_K_A"), 5);
}

TEST(tcControlGroupTweek, LabelsDisplaysAndUnitReportsFollowTheMap)
{
    std::unique_ptr<tcSgMaps> shipped = tcTestMap::shipped();
    ASSERT_NE(shipped, nullptr);
    tcGroupRig rig(QStringLiteral("full"), shipped.get());
    ASSERT_EQ(rig.load_result, 0);
    const char* letters = "ABCDEFGHIJ";
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n);
        const tcSgMapTable* table = shipped->get_table(n);
        EXPECT_EQ(rig.object(QString("TWEEK_L_%1").arg(letters[n]))->m_text, table->name.c_str());
        EXPECT_EQ(rig.object(QString("TWEEK_D_%1").arg(letters[n]))->m_text,
                  QString::number(5 + table->offset));
        EXPECT_EQ(knob(rig, qPrintable(QString("TWEEK_K_%1").arg(letters[n]))), 5);
    }
    // A tweak value reported by the unit moves the knob and the display, and applies no table again.
    const float shelf = rig.set(0).get_value(0x128B);
    rig.changes.clear();
    rig.set(0).set_int(0x1203, 8, 3);
    rig.bench().broadcast_param_changed(0x1203, 0);
    EXPECT_EQ(knob(rig, "TWEEK_K_D"), 8);
    EXPECT_EQ(rig.object("TWEEK_D_D")->m_text, "3");
    EXPECT_EQ(rig.set(0).get_value(0x128B), shelf);
    EXPECT_EQ(rig.changes, std::vector<tcChange>({{0x1203, 0, 3}}));
}

TEST(tcControlGroupTweek, WithoutAMapTheKnobsCannotMove)
{
    tcGroupRig rig;
    ASSERT_EQ(rig.load_result, 0);
    rig.messages.clear();
    rig.changes.clear();
    rig.wheel("TWEEK_K_C", 1);
    EXPECT_EQ(knob(rig, "TWEEK_K_C"), 5);
    EXPECT_EQ(rig.messages, QStringList({"TWEEK FIX:  pos=6  old=5  new=5"}));
    EXPECT_TRUE(rig.changes.empty());
    EXPECT_EQ(rig.object("TWEEK_L_C")->m_text, "");
    EXPECT_EQ(rig.object("TWEEK_D_C")->m_text, "");
}

TEST(tcControlGroupTweek, PresetsOfAnotherMapVersionAreRestricted)
{
    tcTestMap map(kOneRelative, 7);
    struct Case
    {
        int16_t sg_flag;
        bool restricted;
        const char* found;
    };
    const Case cases[] = {
        {0, true, "Legacy Preset"},
        {3, true, "GUI Lite mapver=3"},
        {7, false, nullptr},
        {-1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sg_flag);
        tcGroupRig rig(QStringLiteral("full"), &map.maps());
        ASSERT_EQ(rig.load_result, 0);
        const QStringList& boxes = rig.boxes;
        tcPresetSummary summary;
        summary.sg_flag = c.sg_flag;
        rig.tables.live.update_summary(0, summary);
        rig.wheel("TWEEK_K_A", 1);
        EXPECT_EQ(knob(rig, "TWEEK_K_A"), c.restricted ? 5 : 6);
        if (c.restricted) {
            ASSERT_EQ(boxes.size(), 2);
            EXPECT_EQ(boxes[0], "Restricted Preset");
            EXPECT_EQ(boxes[1],
                      QString("Your current preset has GUI Lite access restrictions.\nFound Type: %1"
                              "\nExpecting Type: GUI Lite mapver=7")
                          .arg(c.found));
        } else {
            EXPECT_TRUE(boxes.isEmpty());
        }
        // Labels are never edits, and other controls are not restricted.
        EXPECT_FALSE(rig.bench().is_edit_blocked(3002));
        EXPECT_FALSE(rig.bench().is_edit_blocked(3029));
        EXPECT_FALSE(rig.bench().is_edit_blocked(1081));
    }
}

// Every table of the shipped map: the knob from its neutral 5 down to 0, up to 10 and back to 0, one
// notch at a time; every adjusted parameter stays in its range at every step, and every relatively
// adjusted one ends where it was at 0 (within one raw step where the map's values fall between steps).
TEST(tcControlGroupTweek, EveryShippedTableRoundTripsFrom0To10AndBack)
{
    std::unique_ptr<tcSgMaps> shipped = tcTestMap::shipped();
    ASSERT_NE(shipped, nullptr);
    const char* letters = "ABCDEFGHIJ";
    for (int n = 0; n < 10; ++n) {
        const tcSgMapTable* table = shipped->get_table(n);
        SCOPED_TRACE(table->name.c_str());
        ASSERT_FALSE(table->adjusts.empty());
        tcGroupRig rig(QStringLiteral("full"), shipped.get());
        ASSERT_EQ(rig.load_result, 0);
        SETTINGS& set = rig.set(0);
        const QString knob_name = QString("TWEEK_K_%1").arg(letters[n]);
        const auto check_ranges = [&] {
            for (const tcSgAdjust& a : table->adjusts) {
                EXPECT_GE(set.get_value(a.param_id), set.get_min_value(a.param_id)) << a.param_id;
                EXPECT_LE(set.get_value(a.param_id), set.get_max_value(a.param_id)) << a.param_id;
            }
        };
        const auto step_to = [&](int target) {
            while (knob(rig, qPrintable(knob_name)) != target) {
                const int before = knob(rig, qPrintable(knob_name));
                rig.wheel(knob_name, target > before ? 1 : -1);
                check_ranges();
                if (knob(rig, qPrintable(knob_name)) == before)
                    return; // stopped by the fix at a range edge
            }
        };
        step_to(0);
        std::vector<uint32_t> start;
        for (const tcSgAdjust& a : table->adjusts)
            start.push_back(set.get_raw(a.param_id));
        step_to(10);
        EXPECT_GT(knob(rig, qPrintable(knob_name)), 0);
        step_to(0);
        EXPECT_EQ(set.get_int(uint16_t(0x1200 + n)), 0u);
        for (size_t k = 0; k < table->adjusts.size(); ++k) {
            const tcSgAdjust& a = table->adjusts[k];
            if (a.type != tcSgAdjust::kRelative)
                continue;
            EXPECT_LE(std::abs(int64_t(set.get_raw(a.param_id)) - int64_t(start[k])), 1) << a.param_id;
        }
    }
}
