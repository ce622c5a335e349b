// Live sets, dirty trackers and the routing of changes by source, including marks from several threads.
#include "model/tcDirtyRouter.h"
#include "model/tcGlobals.h"
#include "model/tcLiveSettings.h"
#include "model/tcLiveSettingsDirty.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {
// The main window's side of the routing: what a listener is told, in order.
struct Listener
{
    std::vector<std::string> events;

    // Each callback appends one string naming the direction and the processor, so tests can
    // compare the whole sequence in order.
    static void map_settings(void* user, int processor)
    {
        static_cast<Listener*>(user)->events.push_back("map " + std::to_string(processor));
    }
    static void gui_settings(void* user, int processor)
    {
        static_cast<Listener*>(user)->events.push_back("gui " + std::to_string(processor));
    }
    // The global callbacks ignore the processor argument.
    static void map_globals(void* user, int)
    {
        static_cast<Listener*>(user)->events.push_back("map globals");
    }
    static void gui_globals(void* user, int)
    {
        static_cast<Listener*>(user)->events.push_back("gui globals");
    }
};

class LiveRouting : public ::testing::Test
{
protected:
    // The router forwards to these four callbacks with the listener as user pointer.
    void SetUp() override
    {
        tcDirtyListener l;
        l.map_settings_dirty = &Listener::map_settings;
        l.gui_settings_dirty = &Listener::gui_settings;
        l.map_globals_dirty = &Listener::map_globals;
        l.gui_globals_dirty = &Listener::gui_globals;
        l.user = &listener;
        router.set_listener(l);
    }

    // Counts the set flags over every processor and every parameter in the table walk.
    int marked(const tcLiveSettingsDirty& dirty) const
    {
        int n = 0;
        for (int p = 0; p < dirty.count(); ++p) {
            for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id))
                n += dirty.test(p, id);
        }
        return n;
    }

    // Members are built in declaration order, so the trackers and the router exist before live and
    // globals take the router as their change target.
    tcLiveSettingsDirty map_dirty, gui_dirty;
    tcGlobalsDirty map_globals, gui_globals;
    tcDirtyRouter router{&map_dirty, &gui_dirty, &map_globals, &gui_globals};
    Listener listener;
    tcLiveSettings live{&tcDirtyRouter::settings_changed, &router};
    GLOBALS globals{&tcDirtyRouter::globals_changed, &router};
};
} // namespace

TEST(tcLiveSettings, EightSetsWithUnknownSummaries)
{
    tcLiveSettings live;
    // There are eight live sets, one per processor. Each starts with a summary named Unknown and
    // sg_flag -1.
    EXPECT_EQ(live.count(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(live.set(i), nullptr);
        EXPECT_EQ(live.set(i)->processor(), i);
        EXPECT_STREQ(live.summary(i)->name_text().c_str(), "Unknown");
        EXPECT_EQ(live.summary(i)->sg_flag, -1);
    }
    EXPECT_EQ(live.set(8), nullptr);
    EXPECT_EQ(live.summary(-1), nullptr);
    EXPECT_EQ(live.selected(), 0);
    // set_selected returns false for an index out of range and for the index already selected. It
    // returns true only when the selection moves.
    EXPECT_FALSE(live.set_selected(9));
    EXPECT_EQ(live.selected(), 0);
    EXPECT_FALSE(live.set_selected(0));
    EXPECT_TRUE(live.set_selected(3));
    EXPECT_EQ(live.selected(), 3);
}

TEST(tcLiveSettings, UpdateSummaryOnlyOnChange)
{
    tcLiveSettings live;
    tcPresetSummary offered;
    live.copy_summary(2, offered);
    // update_summary returns -1 both when the offered summary equals the stored one and when the
    // slot is out of range. It returns 0 when it stores a change.
    EXPECT_EQ(live.update_summary(2, offered), -1); // equal
    offered.set_name("Morning Drive");
    offered.lock = kLockLocked;
    offered.unit_word1 = 99;
    EXPECT_EQ(live.update_summary(2, offered), 0);
    tcPresetSummary out;
    EXPECT_EQ(live.copy_summary(2, out), 0);
    EXPECT_STREQ(out.name_text().c_str(), "Morning Drive");
    EXPECT_EQ(out.lock, kLockNone); // a running preset shows unlocked
    EXPECT_EQ(out.unit_word1, 0u);  // summary copy leaves the unit's words
    EXPECT_EQ(live.update_summary(8, offered), -1);
    EXPECT_EQ(live.copy_summary(8, out), -1);
}

TEST(tcLiveSettingsDirty, MarksPerProcessorAndParameter)
{
    tcLiveSettingsDirty dirty;
    // Flags are kept per processor and per processor parameter, and a mark touches only its own
    // pair.
    dirty.mark(2, 0x1200);
    EXPECT_TRUE(dirty.test(2, 0x1200));
    EXPECT_FALSE(dirty.test(3, 0x1200));
    EXPECT_FALSE(dirty.test(2, 0x1201));
    // mark ignores processors out of range, and test reads them as unmarked.
    dirty.mark(8, 0x1200); // no such processor
    dirty.mark(-1, 0x1200);
    dirty.mark(2, 0x8008); // not a processor parameter: no flag
    EXPECT_FALSE(dirty.test(2, 0x8008));
    EXPECT_FALSE(dirty.test(8, 0x1200));
    EXPECT_TRUE(dirty.take(2, 0x1200));
    EXPECT_FALSE(dirty.take(2, 0x1200));
    dirty.mark(2, 0x1209);
    dirty.clear(2, 0x1209);
    EXPECT_FALSE(dirty.test(2, 0x1209));
}

TEST_F(LiveRouting, SourcesMarkTheirDirections)
{
    // Each source decides which trackers get a mark and which listener calls follow. Operator goes
    // to map only, unit to gui only, file to both, and a preset fetch or source 1 to neither.
    const struct
    {
        int source;
        bool map, gui;
        std::vector<std::string> events;
    } cases[] = {
        {kSourceOperator, true, false, {"map 1"}},
        {kSourceUnit, false, true, {"gui 1"}},
        {kSourceFile, true, true, {"map 1", "gui 1"}},
        {kSourcePresetFetch, false, false, {}},
        {1, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        listener.events.clear();
        // The previous case's flags are cleared first, since a leftover mark would satisfy this
        // case's expectation.
        map_dirty.clear(1, 0x1206);
        gui_dirty.clear(1, 0x1206);
        // The value toggles between 5 and 6 so every case really changes it. An unchanged value
        // reports nothing and would leave the routing untested.
        live.set(1)->set_raw(0x1206, live.set(1)->get_raw(0x1206) == 5 ? 6 : 5, c.source);
        EXPECT_EQ(map_dirty.test(1, 0x1206), c.map);
        EXPECT_EQ(gui_dirty.test(1, 0x1206), c.gui);
        EXPECT_EQ(listener.events, c.events);
    }
}

TEST_F(LiveRouting, PresetLoadTouchesOnlyItsProcessor)
{
    SETTINGS file;
    // Every parameter of the file set moves off its default: to its lowest raw value, or to one
    // above it if it already sits there. Every range in the parameter table holds at least two
    // values, so the result stays in range.
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id))
        file.set_raw(id,
                     file.get_raw(id) == file.get_min_raw(id) ? file.get_raw(id) + 1 : file.get_min_raw(id),
                     kSourcePresetFetch);
    // Copying into live set 2 changes all 96 parameters, and each change marks both trackers.
    // Since each tracker holds exactly 96 marks, no other processor was touched.
    EXPECT_EQ(tcSettings::copy_params(&file, live.set(2), 0), 0);
    EXPECT_EQ(marked(map_dirty), 96);
    EXPECT_EQ(marked(gui_dirty), 96);
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id)) {
        EXPECT_TRUE(map_dirty.test(2, id)) << id;
        EXPECT_TRUE(gui_dirty.test(2, id)) << id;
    }
}

TEST_F(LiveRouting, RepeatedChangesLeaveOneMark)
{
    // The second change finds the flag already set, so one mark remains. Operator changes leave
    // the gui tracker empty.
    live.set(0)->set_raw(0x1200, 1, kSourceOperator);
    live.set(0)->set_raw(0x1200, 2, kSourceOperator);
    EXPECT_EQ(marked(map_dirty), 1);
    EXPECT_EQ(marked(gui_dirty), 0);
    EXPECT_TRUE(map_dirty.take(0, 0x1200));
    EXPECT_EQ(marked(map_dirty), 0);
}

TEST_F(LiveRouting, GlobalsRouteByOperatorAndUnitOnly)
{
    // Globals follow the same direction rule for operator and unit. Other sources produce neither
    // marks nor calls.
    globals.set_int(kIdRemotePw, 0x1234, kSourceOperator);
    EXPECT_TRUE(map_globals.test(kIdRemotePw));
    EXPECT_FALSE(gui_globals.test(kIdRemotePw));
    globals.set_flag(kIdStdAlone, 1, kSourceOperator); // heard, though "StdAlone" has no flag
    globals.set_int(kIdRemotePw, 0x4321, kSourceUnit);
    EXPECT_TRUE(gui_globals.test(kIdRemotePw));
    globals.set_int(kIdRemotePw, 0x1, kSourceFile); // source 4 is not a global source
    const std::vector<std::string> expected = {"map globals", "map globals", "gui globals"};
    EXPECT_EQ(listener.events, expected);
}

// Two threads mark while a third takes flags, as the receive thread and the GUI thread do. In each round
// every (processor, parameter) pair is marked exactly once, the two markers sharing each processor's
// entry; so every round must yield exactly 8 x 96 flags, taken either by the running taker or by the
// sweep after the round. A lost mark shows as a short count.
TEST(tcLiveSettingsDirty, ConcurrentMarksAreNeverLost)
{
    tcLiveSettingsDirty dirty;
    constexpr int kRounds = 40;
    // 8 processors × 96 parameters gives 768 flags per round.
    constexpr int kPairs = 8 * kProcessorParamCount;
    std::atomic<long> taken{0};
    auto sweep = [&] {
        for (int p = 0; p < 8; ++p) {
            for (int i = 0; i < kProcessorParamCount; ++i)
                taken += dirty.take(p, kProcessorParams[i].id);
        }
    };
    // Parity 0 marks the even table positions and parity 1 the odd ones. Together the two markers
    // mark every pair once, interleaved within the same processor entries.
    auto marker = [&](int parity) {
        for (int p = 0; p < 8; ++p) {
            for (int i = parity; i < kProcessorParamCount; i += 2)
                dirty.mark(p, kProcessorParams[i].id);
        }
    };
    for (int round = 1; round <= kRounds; ++round) {
        // The taker keeps sweeping until both markers have finished. Marks placed after its last
        // sweep are left for the sweep after the joins.
        std::atomic<int> markers_left{2};
        std::thread taker([&] {
            while (markers_left.load() > 0)
                sweep();
        });
        std::thread a([&] {
            marker(0);
            --markers_left;
        });
        std::thread b([&] {
            marker(1);
            --markers_left;
        });
        a.join();
        b.join();
        taker.join();
        sweep(); // what the taker had not reached yet
        // taken is cumulative across rounds, so after round r it must equal r × 768. Each round
        // starts with all flags cleared by the previous round's final sweep.
        ASSERT_EQ(taken.load(), static_cast<long>(round) * kPairs) << "round " << round;
    }
}
