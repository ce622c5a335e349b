// Processor sets: display rules, checksums, change callbacks, copies and resets.
#include "model/tcSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct Change
{
    uint16_t id;
    int processor;
    int source;
};

// Records every change callback of the set it is attached to.
struct Recorder
{
    std::vector<Change> changes;
    bool lock_held_every_time = true;

    static void on_change(void* user, uint16_t id, int processor, int source)
    {
        auto* self = static_cast<Recorder*>(user);
        self->changes.push_back({id, processor, source});
        self->lock_held_every_time &= tcSettings::param_lock().owner() == tcMutex::current_thread_id();
    }
};

std::string text(const tcString& s)
{
    return s.c_str();
}

// Independently computed: CRC-32 (zlib) of the default raw values, four bytes little-endian each, in table
// order, over the 93 parameters that do not follow the I/O levels, and over the three that do.
constexpr uint32_t kDefaultCrcMain = 0xB7933B6D;
constexpr uint32_t kDefaultCrcFollowIo = 0xF7D5C2A0;
// The follow-I/O group with "Input Gain" at +6 dB (level index 152).
constexpr uint32_t kCrcFollowIoInputGainPlus6 = 0xF8CB1423;
} // namespace

// Each case sets the value through set_value, then reads the text two ways: current_text from the
// set, and raw_text of the raw number get_raw now reports. Both must equal the same
// eight-character label, so the float-to-raw and raw-to-text paths agree. Cases share one set and
// run in order, and each case's own set_value overwrites what earlier cases left.
TEST(SETTINGS, DisplayRules)
{
    SETTINGS set;
    const struct
    {
        uint16_t id;
        float value; // set first unless NAN
        const char* text;
    } cases[] = {
        {0x0180, -40.0f, "OFF     "},                               // "Output Gain" at its lowest
        {0x0180, -39.5f, "-39.5 dB"}, {0x1433, -80.0f, "OFF     "}, // "AGC Frz Thr" at its lowest
        {0x1433, -79.0f, "-79.0 dB"}, {0x1424, -6.5f, "MONO    "},  // "Comp Diff 1 Trim" .. 3 at -6.5 dB
        {0x1426, -6.5f, "MONO    "},  {0x1425, -6.0f, "- 6.0 dB"},  {0x0200, 20.0f, " 20.0 Hz"},
        {0x140B, -65.0f, "-65.0 FS"}, {0x1600, -12.0f, "-12.00dB"}, {0x1600, 6.0f, " +6.00dB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        set.set_value(c.id, c.value, kSourceOperator);
        EXPECT_EQ(text(set.current_text(c.id)), c.text);
        EXPECT_EQ(text(set.raw_text(c.id, set.get_raw(c.id))), c.text);
    }
    // Integer parameters show their raw number in brackets, and a raw value above the range is
    // shown at its top: 99 gives "[10]".
    EXPECT_EQ(text(set.raw_text(0x1203, 7)), "[7]");
    EXPECT_EQ(text(set.raw_text(0x1203, 99)), "[10]");
    // A fresh set reports its default raw, so this shows the default of 5.
    EXPECT_EQ(text(set.current_text(0x1202)), "[5]");
    // A raw value below the range shows as the lowest one does.
    EXPECT_EQ(text(set.raw_text(0x0180, 0)), "OFF     ");
    // 60 is the raw of -40 dB (see raw_of_value below), so 61 is the next step up and shows -39.5
    // dB, while 0, below the range, shows as 60 does.
    EXPECT_EQ(text(set.raw_text(0x0180, 61)), "-39.5 dB");
    // An id the set does not hold gives eight question marks from the value texts and three from
    // the name text.
    EXPECT_EQ(text(set.current_text(0x8001)), "????????");
    EXPECT_EQ(text(set.raw_text(0x8001, 1)), "????????");
    EXPECT_EQ(text(set.name_text(0x8001)), "???");
    EXPECT_EQ(text(set.name_text(0x1410)), "Comp 1 Rat");
}

// text_to_buffer and name_to_buffer copy into a caller's array of the given size. Six bytes hold
// five characters plus the terminator, so "-65.0 FS" becomes "-65.0" and "Input Gain" becomes
// "Input".
TEST(SETTINGS, TextIntoCallerBuffers)
{
    SETTINGS set;
    char buffer[6];
    set.text_to_buffer(0x140B, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "-65.0"); // cut to the buffer, always terminated
    set.name_to_buffer(0x0102, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "Input");
    char wide[32];
    set.name_to_buffer(0x1234, wide, sizeof(wide));
    EXPECT_STREQ(wide, "???");
}

TEST(SETTINGS, ByIdOperationsRespectTypes)
{
    SETTINGS set;
    // "Comp 1 Rat" stops at 20.0 : 1; the ratio table's fillers are never reached.
    set.set_raw(0x1410, 200, kSourceOperator);
    // set_raw clamps to the parameter's maximum: 200 lands on 151, the ratio table index of 20.0 :
    // 1.
    EXPECT_EQ(set.get_raw(0x1410), 151u);
    // The ratio table's fillers from index 152 hold 100.0, yet the search for 100.0 still stops at
    // 151, so set_value looks only within the parameter's own raw range.
    set.set_value(0x1410, 100.0f, kSourceOperator);
    EXPECT_EQ(set.get_raw(0x1410), 151u);
    EXPECT_EQ(text(set.current_text(0x1410)), "20.0 : 1");

    // set_int on a flag stores 1 for any nonzero input, and the return of 1 reports that the value
    // changed.
    EXPECT_EQ(set.set_int(0x1400, 9, kSourceOperator), 1); // a flag through the integer operation
    EXPECT_EQ(set.get_int(0x1400), 1u);
    // Setters of the wrong type return 0 and leave the raw value untouched, here the default of 5.
    EXPECT_EQ(set.set_flag(0x1200, 1, kSourceOperator), 0); // flag operations ignore integers
    EXPECT_EQ(set.get_raw(0x1200), 5u);
    EXPECT_EQ(set.set_value(0x1200, 0.0f, kSourceOperator), 0); // float operations ignore integers
    EXPECT_EQ(set.get_raw(0x1200), 5u);
    // get_value on an integer parameter gives 0.0 instead of the raw number.
    EXPECT_EQ(set.get_value(0x1200), 0.0f);
    EXPECT_EQ(set.get_int_default(0x143B), 2u);
    EXPECT_EQ(set.get_int_max(0x1200), 10u);
    EXPECT_EQ(set.get_flag_default(0x1606), 1);
    EXPECT_FLOAT_EQ(set.get_default_value(0x0180), -6.0f);
    EXPECT_FLOAT_EQ(set.get_min_value(0x0180), -40.0f);
    EXPECT_FLOAT_EQ(set.get_max_value(0x0180), 0.0f);
    // This parameter's raw value is a level table index: -60 dB sits at 20 and steps of 0.5 dB
    // follow, which puts -40 dB at 60 and 0 dB, its maximum, at 140.
    EXPECT_EQ(set.raw_of_value(0x0180, -40.0f), 60u);

    // Ids not in the set.
    EXPECT_EQ(set.set_raw(0x1234, 1, kSourceOperator), 0);
    // Ids the set does not hold read as raw 0 with a range of 0 to 255.
    EXPECT_EQ(set.get_raw(0x1234), 0u);
    EXPECT_EQ(set.get_min_raw(0x1234), 0u);
    EXPECT_EQ(set.get_max_raw(0x1234), 255u);
    // find_map returns nullptr for an unknown id, and each typed finder returns nullptr for an id
    // of another type. For a flag, find_map gives the same pointer as find_flag.
    EXPECT_EQ(set.find_map(0x8008), nullptr);
    EXPECT_EQ(set.find_float(0x1200), nullptr);
    EXPECT_NE(set.find_int(0x1200), nullptr);
    EXPECT_EQ(set.find_map(0x1606), set.find_flag(0x1606));
}

// Each checksum call overwrites both outputs, so the same crc and count can be reused. 93 main
// parameters plus 3 that follow the I/O levels gives 96, the callback count of a full copy below.
// The checksum_secret group is empty in a default set.
TEST(SETTINGS, ChecksumsOfTheDefaultSet)
{
    SETTINGS set;
    uint32_t crc = 0;
    uint16_t count = 0;
    set.checksum_main(crc, count);
    EXPECT_EQ(crc, kDefaultCrcMain);
    EXPECT_EQ(count, 93);
    set.checksum_follow_io(crc, count);
    EXPECT_EQ(crc, kDefaultCrcFollowIo);
    EXPECT_EQ(count, 3);
    set.checksum_secret(crc, count);
    EXPECT_EQ(crc, 0u);
    EXPECT_EQ(count, 0);
}

// 0x0102 belongs to the follow-I/O group, so raising it to +6 dB leaves the main checksum at its
// default value.
TEST(SETTINGS, InputGainMovesOnlyTheFollowIoChecksum)
{
    SETTINGS set;
    set.set_value(0x0102, 6.0f, kSourceOperator);
    uint32_t crc = 0;
    uint16_t count = 0;
    set.checksum_main(crc, count);
    EXPECT_EQ(crc, kDefaultCrcMain);
    set.checksum_follow_io(crc, count);
    EXPECT_EQ(crc, kCrcFollowIoInputGainPlus6);

    // Any main parameter moves the main checksum.
    set.set_raw(0x1209, 6, kSourceOperator);
    set.checksum_main(crc, count);
    EXPECT_NE(crc, kDefaultCrcMain);
}

// The set is built with processor number 5, and every callback must carry that number back.
TEST(SETTINGS, SetRawRaisesOneCallbackPerChange)
{
    Recorder rec;
    SETTINGS set(&Recorder::on_change, &rec, 5);
    // Writing the value a parameter already holds returns 0 and raises no callback.
    EXPECT_EQ(set.set_raw(0x1200, 5, kSourceOperator), 0); // the current value
    EXPECT_TRUE(rec.changes.empty());
    // A real change returns 1 and passes the caller's source through to the callback unchanged.
    EXPECT_EQ(set.set_raw(0x1200, 6, kSourceUnit), 1);
    ASSERT_EQ(rec.changes.size(), 1u);
    EXPECT_EQ(rec.changes[0].id, 0x1200);
    EXPECT_EQ(rec.changes[0].processor, 5);
    EXPECT_EQ(rec.changes[0].source, kSourceUnit);
    // The float, flag and integer setters each raise one callback when they move a value, which
    // brings the count from one to four.
    set.set_value(0x0102, 3.0f, kSourceFile);
    set.set_flag(0x0104, 1, kSourceOperator);
    set.set_int(0x1201, 0, kSourceOperator);
    EXPECT_EQ(rec.changes.size(), 4u);
    EXPECT_TRUE(rec.lock_held_every_time);
}

// Reader must exist before the set, because its pointer goes into the constructor. That is why the
// back-pointer to the set is assigned only after the set is built.
TEST(SETTINGS, CallbackMayCallBackIntoTheSet)
{
    // The parameter lock is recursive: a listener reading the new value does not deadlock.
    struct Reader
    {
        SETTINGS* set = nullptr;
        uint32_t seen = 0;
        static void on_change(void* user, uint16_t id, int, int)
        {
            auto* self = static_cast<Reader*>(user);
            // get_raw takes the parameter lock again on the thread that already holds it.
            // Finishing without a hang shows the lock is recursive.
            self->seen = self->set->get_raw(id);
        }
    } reader;
    SETTINGS set(&Reader::on_change, &reader, 0);
    reader.set = &set;
    set.set_raw(0x1204, 9, kSourceOperator);
    // Seeing 9 shows the callback runs after the new raw value has been stored, not before.
    EXPECT_EQ(reader.seen, 9u);
}

// Fixture for copying: source has every parameter moved off its default, and target is a default
// set whose callbacks go to rec as processor 2. rec is declared before target, so it is built
// first and destroyed last.
class SettingsCopy : public ::testing::Test
{
protected:
    // Each parameter moves one raw step, up when its default is already the minimum and down
    // otherwise, so every id of source ends up different from a fresh set's value. Source has no
    // callback attached.
    void SetUp() override
    {
        // Every parameter of the source away from its default.
        for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id)) {
            const uint32_t def = source.get_raw(id);
            source.set_raw(id, def == source.get_min_raw(id) ? def + 1 : def - 1, kSourceOperator);
        }
    }

    bool same_raw(uint16_t id) const { return source.get_raw(id) == target.get_raw(id); }

    SETTINGS source;
    Recorder rec;
    SETTINGS target{&Recorder::on_change, &rec, 2};
};

// assign_from copies every raw value without raising callbacks, and the main checksums then match.
// Assigning a set to itself raises none either.
TEST_F(SettingsCopy, AssignFromCopiesEveryValueSilently)
{
    target.assign_from(source);
    EXPECT_TRUE(rec.changes.empty());
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id)) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(same_raw(id));
    }
    uint32_t a = 0, b = 0;
    uint16_t n = 0;
    source.checksum_main(a, n);
    target.checksum_main(b, n);
    EXPECT_EQ(a, b);

    target.assign_from(target);
    EXPECT_TRUE(rec.changes.empty());
}

// copy_params with option 0 returns 0 and raises one callback per changed id, 93 + 3 = 96 in all.
// Each callback carries kSourceFile whatever source set the values, plus the target's processor
// number. A second copy finds nothing different.
TEST_F(SettingsCopy, CopyParamsRaisesSourceFourPerChange)
{
    EXPECT_EQ(tcSettings::copy_params(&source, &target, 0), 0);
    EXPECT_EQ(rec.changes.size(), 96u);
    for (const Change& c : rec.changes) {
        EXPECT_EQ(c.source, kSourceFile);
        EXPECT_EQ(c.processor, 2);
    }
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id))
        EXPECT_TRUE(same_raw(id)) << id;
    rec.changes.clear();
    EXPECT_EQ(tcSettings::copy_params(&source, &target, 0), 0);
    EXPECT_TRUE(rec.changes.empty()); // nothing left to change
}

// kOptionKeepLevels leaves 0x0102, 0x0103 and 0x0180 as they were, so only the 93 main parameters
// change. 0x0104 is copied even though it sits among the level ids. The calls that follow return
// -1 for options 1 and 3 and for a null source or target, and fresh keeps its default main
// checksum throughout.
TEST_F(SettingsCopy, CopyParamsKeepLevelsAndFailures)
{
    EXPECT_EQ(tcSettings::copy_params(&source, &target, kOptionKeepLevels), 0);
    EXPECT_EQ(rec.changes.size(), 93u);
    for (uint16_t id : {0x0102, 0x0103, 0x0180}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(same_raw(id));
    }
    EXPECT_TRUE(same_raw(0x0104));

    SETTINGS fresh;
    EXPECT_EQ(tcSettings::copy_params(&source, &fresh, 1), -1);
    EXPECT_EQ(tcSettings::copy_params(&source, &fresh, 3), -1);
    EXPECT_EQ(tcSettings::copy_params(nullptr, &fresh, 0), -1);
    EXPECT_EQ(tcSettings::copy_params(&source, nullptr, 0), -1);
    uint32_t crc = 0;
    uint16_t n = 0;
    fresh.checksum_main(crc, n);
    EXPECT_EQ(crc, kDefaultCrcMain);
}

// reset_all returns values to their defaults without any callback. With kOptionKeepLevels the
// follow-I/O values stay as copied from source, and reset_all(0) then restores them too.
TEST_F(SettingsCopy, ResetAllHonoursKeepLevelsWithoutCallbacks)
{
    target.assign_from(source);
    target.reset_all(kOptionKeepLevels);
    EXPECT_TRUE(rec.changes.empty());
    uint32_t crc = 0;
    uint16_t n = 0;
    target.checksum_main(crc, n);
    EXPECT_EQ(crc, kDefaultCrcMain);
    EXPECT_TRUE(same_raw(0x0102)); // kept
    target.reset_all(0);
    target.checksum_follow_io(crc, n);
    EXPECT_EQ(crc, kDefaultCrcFollowIo);
    EXPECT_TRUE(rec.changes.empty());
}

// reset_tweaks puts 0x1200 through 0x1209 back to 5 and raises one callback per id in id order,
// even for 0x1203, which was already at 5. Other parameters keep the values copied from source.
TEST_F(SettingsCopy, ResetTweaksReportsAllTen)
{
    target.assign_from(source);
    target.set_raw(0x1203, 5, kSourceOperator); // one already neutral
    rec.changes.clear();
    target.reset_tweaks(kSourceOperator);
    ASSERT_EQ(rec.changes.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rec.changes[i].id, 0x1200 + i);
        EXPECT_EQ(rec.changes[i].source, kSourceOperator);
        EXPECT_EQ(target.get_raw(static_cast<uint16_t>(0x1200 + i)), 5u);
    }
    EXPECT_TRUE(same_raw(0x1410)); // nothing else moved
}
