// Global parameter set and its dirty flag holders.
#include "model/tcGlobals.h"
#include "model/tcSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Records each change callback and checks that the globals' lock is owned by the calling thread
// whenever it fires.
struct Recorder
{
    struct Change
    {
        uint16_t id;
        int source;
    };
    std::vector<Change> changes;
    const tcMutex* lock = nullptr;
    bool lock_held_every_time = true;

    static void on_change(void* user, uint16_t id, int source)
    {
        auto* self = static_cast<Recorder*>(user);
        self->changes.push_back({id, source});
        // A null lock pointer counts as not held, and one miss keeps the flag false for the rest
        // of the test.
        self->lock_held_every_time &= self->lock && self->lock->owner() == tcMutex::current_thread_id();
    }
};
} // namespace

TEST(GLOBALS, TextsAndTypedOperations)
{
    Recorder rec;
    // GLOBALS calls the given function with the user pointer, the parameter id and the source when
    // a set changes a value.
    GLOBALS globals(&Recorder::on_change, &rec);
    rec.lock = &globals.lock();
    EXPECT_NE(&globals.lock(), &tcSettings::param_lock()); // its own lock

    // set_int returns 1 when the value changes, and the change is recorded once.
    EXPECT_EQ(globals.set_int(kIdRemotePw, 0x00C0FFEE, kSourceOperator), 1);
    // RemotePw's text is eight upper-case hex digits.
    EXPECT_STREQ(globals.current_text(kIdRemotePw).c_str(), "00C0FFEE");
    EXPECT_EQ(globals.get_int(kIdRemotePw), 0x00C0FFEEu);
    EXPECT_EQ(globals.set_int(kIdRemotePw, 0xFFFFFFFFu, kSourceUnit), 1); // the full 32-bit range
    EXPECT_STREQ(globals.current_text(kIdRemotePw).c_str(), "FFFFFFFF");

    EXPECT_STREQ(globals.current_text(kIdStdAlone).c_str(), "Out");
    EXPECT_EQ(globals.set_int(kIdStdAlone, 1, kSourceOperator), 0); // integer operations ignore flags
    EXPECT_EQ(globals.get_flag(kIdStdAlone), 0);
    // Any nonzero flag value stores as 1.
    EXPECT_EQ(globals.set_flag(kIdStdAlone, 5, kSourceOperator), 1);
    EXPECT_EQ(globals.get_flag(kIdStdAlone), 1);
    EXPECT_STREQ(globals.current_text(kIdStdAlone).c_str(), "In");
    // A flag setter on an integer parameter returns 0 and fires no callback.
    EXPECT_EQ(globals.set_flag(kIdRemotePw, 1, kSourceOperator), 0);

    // The three changes are the two RemotePw sets and the StdAlone flag. The rejected calls add
    // none.
    ASSERT_EQ(rec.changes.size(), 3u);
    EXPECT_EQ(rec.changes[0].id, kIdRemotePw);
    EXPECT_EQ(rec.changes[0].source, kSourceOperator);
    EXPECT_EQ(rec.changes[1].source, kSourceUnit);
    EXPECT_EQ(rec.changes[2].id, kIdStdAlone);
    EXPECT_TRUE(rec.lock_held_every_time);

    EXPECT_EQ(globals.find_float(kIdRemotePw), nullptr);
    EXPECT_EQ(globals.find_map(kIdRemotePw), globals.find_int(kIdRemotePw));
    EXPECT_EQ(globals.find_map(kIdStdAlone), globals.find_flag(kIdStdAlone));
    // 0x0102 is a processor parameter, not a global, so the lookups fail. The text, name and range
    // queries fall back to placeholders and 255.
    EXPECT_EQ(globals.find_map(0x0102), nullptr);
    EXPECT_STREQ(globals.current_text(0x0102).c_str(), "????????");
    EXPECT_STREQ(globals.name_text(0x0102).c_str(), "???");
    EXPECT_EQ(globals.get_max_raw(0x0102), 255u);
    EXPECT_EQ(globals.get_value(kIdRemotePw), 0.0f);
    // A float setter on an integer parameter returns 0 and reports nothing, as the unchanged count
    // shows.
    EXPECT_EQ(globals.set_value(kIdRemotePw, 1.0f, kSourceOperator), 0);
    EXPECT_EQ(rec.changes.size(), 3u);
}

TEST(tcGlobalsDirty, OnlyRemotePwHasAFlag)
{
    // Of the two globals only RemotePw has a dirty flag, so marks and clears for StdAlone do
    // nothing.
    tcGlobalsDirty dirty;
    dirty.mark(kIdStdAlone);
    EXPECT_FALSE(dirty.test(kIdStdAlone));
    EXPECT_FALSE(dirty.test(kIdRemotePw));
    dirty.mark(kIdRemotePw);
    EXPECT_TRUE(dirty.test(kIdRemotePw));
    dirty.clear(kIdStdAlone); // no flag, nothing cleared
    EXPECT_TRUE(dirty.test(kIdRemotePw));
    // take returns the flag and clears it, so a second take finds nothing.
    EXPECT_TRUE(dirty.take(kIdRemotePw));
    EXPECT_FALSE(dirty.take(kIdRemotePw));
    dirty.mark(kIdRemotePw);
    dirty.clear(kIdRemotePw);
    EXPECT_FALSE(dirty.test(kIdRemotePw));
}
