// The unit's session in-process: malformed and out-of-range requests from a console touch nothing they
// should not, and are answered (or not) as the unit's side of the catalogue says.
#include "sim/tcUnitLog.h"
#include "sim/tcUnitSession.h"

#include "base/tcLe.h"
#include "link/tcMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Frames = std::vector<std::vector<uint8_t>>;

class Capture : public tcUnitOutput
{
public:
    void send_frame(const uint8_t* frame, int length, bool) override
    {
        frames.emplace_back(frame, frame + length);
    }
    // A journal that takes nothing (a full disk) when keep is false.
    bool keep_changes() override { return keep; }
    Frames frames;
    bool keep = true;
};

// One request of a table: a message id and length with the bytes that differ from zero.
struct Case
{
    const char* name;
    uint16_t id;
    int length;
    std::vector<std::pair<int, uint8_t>> bytes; // offset, value
};

class UnitSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        unit_log::set_quiet(true);
        m_session.start();
        tcFrame login(CONNECT_MSG);
        deliver(login, kConnectMsgLength);
        m_out.frames.clear();
    }
    void TearDown() override { unit_log::set_quiet(false); }

    void deliver(const Case& c)
    {
        tcFrame f(c.id);
        for (const auto& b : c.bytes)
            f[b.first] = b.second;
        deliver(f, c.length);
    }
    // One part of a preset stored from the console, carrying one value.
    void deliver_part(int slot, int part, int parts, uint16_t id, uint32_t value)
    {
        tcFrame f(PSET_MSG);
        f[kPsetSlotOffset] = static_cast<uint8_t>(slot);
        f[kPsetPartOffset] = static_cast<uint8_t>(part);
        f[kPsetPartsOffset] = static_cast<uint8_t>(parts);
        f[kPsetCountOffset] = 1;
        put_param_entry(f.data(), kPsetEntriesOffset, 0, id, value);
        deliver(f, kPsetMsgLength);
    }
    // The frame as sent, but with the length field claiming `length` and only that many bytes delivered.
    void deliver(tcFrame& f, int length)
    {
        f.finish(length);
        m_session.receive(f.data(), length);
    }

    tcUnitState m_state;
    Capture m_out;
    tcUnitSession m_session{m_state, m_out, tcUnitBehaviour{}};
};

TEST_F(UnitSessionTest, OutOfRangeRequestsChangeNothingAndAreNotAnswered)
{
    const Case cases[] = {
        {"preset read of slot 80", PSET_REQ_MSG, kPsetReqMsgLength, {{6, 80}}},
        {"rename of slot 200", PSET_RENAME_MSG, kPsetRenameMsgLength, {{6, 200}, {7, 'X'}}},
        {"lock of slot 80", PSET_LOCK_MSG, kPsetLockMsgLength, {{6, 80}, {7, 1}}},
        {"delete from 80", PSET_DELETE_MSG, kPsetDeleteMsgLength, {{6, 80}, {8, 5}}},
        {"recall into processor 8", PSET_RECALL_MSG, kPsetRecallMsgLength, {{8, 1}, {10, 8}}},
        {"recall of an empty slot", PSET_RECALL_MSG, kPsetRecallMsgLength, {{8, 70}, {10, 0}}},
        {"settings for processor 8", SETTINGS_MSG, 16, {{6, 8}, {7, 1}, {8, 0x02}, {9, 0x01}, {15, 0x40}}},
        {"summary count beyond the length", PSET_SUM_MSG, 8 + 100, {{7, 7}, {8, 3}}},
        {"short connect", CONNECT_MSG, 8, {}},
    };
    const uint32_t before = m_state.slot_set(3).get_raw(0x0102);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deliver(c);
        EXPECT_TRUE(m_out.frames.empty());
        m_out.frames.clear();
    }
    EXPECT_EQ(m_state.used_slots(), 12);
    EXPECT_EQ(m_state.slot_set(3).get_raw(0x0102), before);
    EXPECT_EQ(m_state.loaded(0).name_text(), tcString("Factory Default"));
}

TEST_F(UnitSessionTest, DeleteIsBoundedBySlot79AndAnsweredInMessagesOfSeven)
{
    tcFrame f(PSET_DELETE_MSG);
    f.put16(kDeleteFirstOffset, 8);
    f.put16(kDeleteCountOffset, 0xFFFF);
    deliver(f, kPsetDeleteMsgLength);
    ASSERT_EQ(m_out.frames.size(), 11u); // slots 8 .. 79: 72 summaries
    EXPECT_EQ(m_out.frames[0][7], 7);
    EXPECT_EQ(m_out.frames[10][7], 2);
    EXPECT_EQ(m_out.frames[10][8 + 160], 79);
    EXPECT_EQ(m_state.used_slots(), 8);
}

TEST_F(UnitSessionTest, PartsFromTheConsoleReachTheSlotWithTheSummaryThatCompletesTheStore)
{
    deliver_part(60, 1, 2, 0x1200, 9);
    deliver_part(60, 2, 2, 0x1201, 1);
    EXPECT_EQ(m_state.slot_set(60).get_int(0x1200), 5u);
    EXPECT_TRUE(m_out.frames.empty()); // the summary, not the parts, is answered

    tcFrame sum(PSET_SUM_MSG);
    sum[kListCountOffset] = 1;
    sum[kListEntriesOffset + kSumSlot] = 60;
    sum[kListEntriesOffset + kSumName] = 'P';
    sum[kListEntriesOffset + kSumUsed] = 1;
    deliver(sum, kPsetSumMsgLength);
    EXPECT_EQ(m_state.slot_set(60).get_int(0x1200), 9u);
    EXPECT_EQ(m_state.slot_set(60).get_int(0x1201), 1u);
    ASSERT_EQ(m_out.frames.size(), 1u);
    EXPECT_EQ(frame_id(m_out.frames[0].data()), PSET_SUM_MSG);
}

TEST_F(UnitSessionTest, ChangesTheJournalCannotTakeAreNotAnsweredAndTakenBack)
{
    const Case cases[] = {
        {"summary of a store into slot 4",
         PSET_SUM_MSG,
         kPsetSumMsgLength,
         {{kListCountOffset, 1}, {8 + kSumSlot, 3}, {8 + kSumName, 'N'}, {8 + kSumUsed, 1}}},
        {"rename of slot 4", PSET_RENAME_MSG, kPsetRenameMsgLength, {{6, 3}, {7, 'N'}}},
        {"lock of slot 4", PSET_LOCK_MSG, kPsetLockMsgLength, {{6, 3}, {7, 1}}},
        {"delete of slots 1 to 12", PSET_DELETE_MSG, kPsetDeleteMsgLength, {{6, 0}, {8, 12}}},
    };
    // A part first: a refused store leaves the slot's values as they were too.
    deliver_part(3, 1, 1, 0x0102, 0xC0400000);
    const uint32_t gain = m_state.slot_set(3).get_raw(0x0102);
    const tcPresetSummary row = *m_state.directory().row(3);
    m_out.keep = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deliver(c);
        EXPECT_TRUE(m_out.frames.empty());
        m_out.frames.clear();
        EXPECT_EQ(m_state.used_slots(), 12);
        EXPECT_EQ(m_state.slot_set(3).get_raw(0x0102), gain);
        const tcPresetSummary& now = *m_state.directory().row(3);
        EXPECT_EQ(std::string(now.name, sizeof(now.name)), std::string(row.name, sizeof(row.name)));
        EXPECT_EQ(now.used, row.used);
        EXPECT_EQ(now.lock, row.lock);
        EXPECT_EQ(now.crc_unit, row.crc_unit);
        EXPECT_FALSE(m_state.dirty());
    }
    // Once the journal takes changes again, the same request is answered.
    m_out.keep = true;
    tcFrame lock(PSET_LOCK_MSG);
    lock[6] = 3;
    lock[7] = 1;
    deliver(lock, kPsetLockMsgLength);
    EXPECT_EQ(m_out.frames.size(), 1u);
    EXPECT_EQ(m_state.directory().row(3)->lock, 1);
}

} // namespace
