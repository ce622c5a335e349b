// Preset summaries, the preset directory and the preset list.
#include "model/tcPresetDirectory.h"
#include "model/tcPresetList.h"
#include "model/tcPresetSummary.h"
#include "model/tcSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// A summary with every field set to something other than a new summary's value.
tcPresetSummary filled_summary(const char* name)
{
    // Every field gets a value unlike a fresh summary's, so a copy or compare that skips a field
    // shows up.
    tcPresetSummary s;
    s.set_name(name);
    s.lock = kLockFactory;
    s.spare = 7;
    s.crc_main = 0x11111111;
    s.crc_follow_io = 0x22222222;
    s.crc_secret = 0x33333333;
    s.crc_unit = 0x44444444;
    s.num_main = 1;
    s.num_follow_io = 2;
    s.num_secret = 3;
    s.num_unit = 4;
    s.unit_word1 = 0x55555555;
    s.unit_word2 = 0x66666666;
    // The two opaque arrays get different byte patterns, so a swap between them would show.
    std::memset(s.opaque_a, 0xA5, sizeof(s.opaque_a));
    std::memset(s.opaque_b, 0x5A, sizeof(s.opaque_b));
    s.sg_flag = 7;
    return s;
}

bool all_zero(const tcPresetSummary& s)
{
    // Scans every byte of the record, padding included, so a summary passes only if all of its
    // storage is zero.
    const auto* p = reinterpret_cast<const unsigned char*>(&s);
    for (size_t i = 0; i < sizeof(s); ++i) {
        if (p[i] != 0)
            return false;
    }
    return true;
}
} // namespace

TEST(tcPresetSummary, NewSummary)
{
    tcPresetSummary s;
    // A new summary has used 1, spare 1, sg_flag -1 and every other byte zero. clear zeroes those
    // three as well.
    EXPECT_EQ(s.used, 1);
    EXPECT_EQ(s.spare, 1);
    EXPECT_EQ(s.sg_flag, -1);
    s.used = 0;
    s.spare = 0;
    s.sg_flag = 0;
    EXPECT_TRUE(all_zero(s));
    s = filled_summary("x");
    s.clear();
    EXPECT_TRUE(all_zero(s));
}

TEST(tcPresetSummary, NamesKeepFortyCharacters)
{
    tcPresetSummary s;
    const std::string long_name(45, 'N');
    // A 45-character name is cut to its first 40 characters.
    s.set_name(long_name.c_str());
    EXPECT_EQ(std::string(s.name_text().c_str()), std::string(40, 'N')); // no terminator inside the record
    // A shorter name replaces the whole field, not just its first characters.
    s.set_name("Drive");
    EXPECT_EQ(std::string(s.name_text().c_str()), "Drive");
    for (int i = 5; i < 40; ++i)
        EXPECT_EQ(s.name[i], 0) << i; // zero padded, nothing left of the longer name
    // A QString name is stored as 8-bit Latin-1, so é becomes the single byte 0xE9, and
    // name_qstring converts it back.
    s.set_name(QString::fromUtf8("Caf\xc3\xa9"));
    EXPECT_EQ(std::string(s.name_text().c_str()), "Caf\xe9"); // 8-bit Latin-1
    EXPECT_EQ(s.name_qstring(), QString::fromUtf8("Caf\xc3\xa9"));
}

TEST(tcPresetSummary, CopyLeavesTheUnitsFieldsAlone)
{
    const tcPresetSummary from = filled_summary("From");
    tcPresetSummary to;
    to.clear();
    // copy_from carries the name, flags, checksums, counts and sg_flag. It leaves the unit words
    // and both opaque arrays as they were, here zero.
    to.copy_from(from);
    EXPECT_TRUE(to.same_as(from));
    EXPECT_EQ(to.crc_unit, 0x44444444u);
    EXPECT_EQ(to.num_unit, 4);
    EXPECT_EQ(to.sg_flag, 7);
    EXPECT_EQ(to.unit_word1, 0u);
    EXPECT_EQ(to.unit_word2, 0u);
    for (int i = 0; i < kOpaqueLength; ++i) {
        EXPECT_EQ(to.opaque_a[i], 0) << i;
        EXPECT_EQ(to.opaque_b[i], 0) << i;
    }
}

TEST(tcPresetSummary, CompareLooksAtEveryCopiedField)
{
    // Each case changes one field of a copy. Fields that copy_from carries break same_as, while
    // unit_word1 and opaque_a are ignored by it.
    const tcPresetSummary base = filled_summary("Same");
    struct Case
    {
        const char* what;
        void (*change)(tcPresetSummary&);
        bool same;
    } cases[] = {
        {"name", [](tcPresetSummary& s) { s.set_name("Other"); }, false},
        {"used", [](tcPresetSummary& s) { s.used = 0; }, false},
        {"lock", [](tcPresetSummary& s) { s.lock = 0; }, false},
        {"spare", [](tcPresetSummary& s) { s.spare = 0; }, false},
        {"crc_main", [](tcPresetSummary& s) { s.crc_main ^= 1; }, false},
        {"crc_unit", [](tcPresetSummary& s) { s.crc_unit ^= 1; }, false},
        {"num_secret", [](tcPresetSummary& s) { s.num_secret ^= 1; }, false},
        {"sg_flag", [](tcPresetSummary& s) { s.sg_flag = -2; }, false},
        {"unit_word1", [](tcPresetSummary& s) { s.unit_word1 = 0; }, true},
        {"opaque_a", [](tcPresetSummary& s) { s.opaque_a[3] = 0; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tcPresetSummary other = base;
        c.change(other);
        EXPECT_EQ(other.same_as(base), c.same);
    }
}

TEST(tcPresetSummary, TypeTexts)
{
    // 0, -1 and -2 have fixed texts, and 1..4095 name the map version. Anything else, including
    // 4096, -3 and 0xFFFF, is an unknown flag type.
    const struct
    {
        int flag;
        const char* text;
    } cases[] = {
        {0, "Legacy Preset"},        {-1, "Factory Preset"},     {-2, "GUI Pro Tweeked"},
        {1, "GUI Lite mapver=1"},    {12, "GUI Lite mapver=12"}, {4095, "GUI Lite mapver=4095"},
        {4096, "Unknown flag type"}, {-3, "Unknown flag type"},  {0xFFFF, "Unknown flag type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        EXPECT_STREQ(tcPresetSummary::sg_type_text(c.flag).c_str(), c.text);
    }
}

TEST(tcPresetDirectory, StoreRecomputesChecksumsAndDropsUnitFields)
{
    tcPresetDirectory dir;
    SETTINGS set;
    set.set_raw(0x1200, 9, kSourceOperator);
    tcPresetSummary given = filled_summary("Stored");
    // used is set to 0 to show that store marks the row used regardless.
    given.used = 0;
    // store clears the row and takes the name, lock, sg_flag and unit checksum from the given
    // summary. It recomputes the main and follow-IO checksums and counts from the set.
    dir.store(3, given, set);
    const tcPresetSummary* row = dir.row(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(std::string(row->name_text().c_str()), "Stored");
    EXPECT_EQ(row->used, 1);
    EXPECT_EQ(row->lock, kLockFactory);
    EXPECT_EQ(row->sg_flag, 7);
    EXPECT_EQ(row->crc_unit, 0x44444444u);
    uint32_t crc = 0;
    uint16_t count = 0;
    // checksum_main fills its two arguments. The same variables are then reused for the follow-IO
    // pair.
    set.checksum_main(crc, count);
    EXPECT_EQ(row->crc_main, crc);
    // 93 main, 3 follow-IO and 0 secret parameters add up to the 96 of the table.
    EXPECT_EQ(row->num_main, 93);
    set.checksum_follow_io(crc, count);
    EXPECT_EQ(row->crc_follow_io, crc);
    EXPECT_EQ(row->num_follow_io, 3);
    EXPECT_EQ(row->num_secret, 0);
    EXPECT_EQ(row->unit_word1, 0u); // the row was cleared; these are not copied
    EXPECT_EQ(row->opaque_a[0], 0);
}

TEST(tcPresetDirectory, SlotsAboveSeventyNineAreIgnored)
{
    tcPresetDirectory dir;
    SETTINGS set;
    // The directory has slots 0..79. Negative and higher slots give null, and writes to them are
    // ignored.
    EXPECT_EQ(dir.row(80), nullptr);
    EXPECT_EQ(dir.row(-1), nullptr);
    dir.store(80, filled_summary("x"), set);
    dir.set_name(80, "x");
    dir.set_lock(80, 1);
    dir.set_name(79, "Last");
    dir.set_lock(79, kLockLocked);
    EXPECT_EQ(std::string(dir.row(79)->name_text().c_str()), "Last");
    EXPECT_EQ(dir.row(79)->lock, kLockLocked);

    // A range running past the last slot is cut at 79.
    dir.clear(78, 5); // clears 78 and 79 only
    EXPECT_TRUE(all_zero(*dir.row(78)));
    EXPECT_TRUE(all_zero(*dir.row(79)));
    EXPECT_EQ(dir.row(77)->used, 1); // rows start as new summaries
    // kSlots covers the whole directory.
    dir.clear(0, tcPresetDirectory::kSlots);
    for (int slot = 0; slot < tcPresetDirectory::kSlots; ++slot)
        EXPECT_TRUE(all_zero(*dir.row(slot))) << slot;
}

TEST(tcPresetList, AppendCopiesSummaryAndSet)
{
    tcPresetList list;
    SETTINGS source;
    source.set_raw(0x1205, 8, kSourceOperator);
    source.set_value(0x0102, 6.0f, kSourceOperator);
    // append copies both the summary and the set. A null set gives the new item a set at defaults.
    list.append(filled_summary("One"), &source);
    list.append(filled_summary("Two"), nullptr);
    source.set_raw(0x1205, 1, kSourceOperator); // the list holds copies

    EXPECT_EQ(list.count(), 2);
    ASSERT_NE(list.item(0), nullptr);
    EXPECT_EQ(std::string(list.item(0)->summary.name_text().c_str()), "One");
    EXPECT_EQ(list.item(0)->summary.opaque_a[0], 0xA5); // a whole copy of the summary
    EXPECT_EQ(list.item(0)->settings->get_raw(0x1205), 8u);
    EXPECT_FLOAT_EQ(list.item(0)->settings->get_value(0x0102), 6.0f);
    // 5 is the default of 0x1205 in the parameter table.
    EXPECT_EQ(list.item(1)->settings->get_raw(0x1205), 5u); // no set: defaults
    // The last appended item is the tail, and indexes outside 0..count-1 give null.
    EXPECT_EQ(list.item(1), list.tail());
    EXPECT_EQ(list.item(2), nullptr);
    EXPECT_EQ(list.item(-1), nullptr);

    // clear empties the list, so the next append becomes both head and tail.
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.item(0), nullptr);
    list.append(filled_summary("Again"), &source);
    EXPECT_EQ(list.head(), list.tail());
}
