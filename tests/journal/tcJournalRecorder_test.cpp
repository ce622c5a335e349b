// Recording from the live sets' change callbacks: one entry per gesture, a tweak knob's moves under it, the
// unit's changes after a take under the take, the picture on connect as one group, typed values and
// undo marked, and never a password's value.
#include "journal_test_util.h"

#include "journal/tcJournalDb.h"
#include "journal/tcJournalHint.h"
#include "journal/tcJournalRecorder.h"
#include "model/tcGlobals.h"
#include "model/tcLiveSettings.h"
#include "model/tcParamDesc.h"
#include "model/tcSettings.h"

#include <QFile>

namespace {
constexpr uint16_t kTweakA = kIdFirstTweak;
constexpr uint16_t kMovedByA = 0x0180; // output gain, moved by tweak A in these tests

class JournalRecorderTest : public ::testing::Test
{
protected:
    // The callbacks capture nothing, so the fixture passes itself as the opaque pointer and casts
    // it back to reach the recorder.
    JournalRecorderTest()
    {
        m_live.set_callback(
            [](void* self, uint16_t id, int processor, int source) {
                static_cast<JournalRecorderTest*>(self)->m_recorder->settings_changed(id, processor, source);
            },
            this);
        m_globals.set_callback(
            [](void* self, uint16_t id, int source) {
                static_cast<JournalRecorderTest*>(self)->m_recorder->globals_changed(id, source);
            },
            this);
        tcJournalSettings s;
        s.path = path();
        m_recorder = std::make_unique<tcJournalRecorder>(s, &m_live, &m_globals);
        m_recorder->set_device(QStringLiteral("Studio 1"), QStringLiteral("127.0.0.1"));
        // Only tweak 0 moving kMovedByA counts as a tweak move, so in these tests only that
        // parameter is filed under a tweak entry.
        m_recorder->set_tweak_moves([](int tweak, int param) { return tweak == 0 && param == kMovedByA; });
    }
    QString path() const { return m_dir.filePath(QString::fromLatin1(kJournalFileName)); }
    SETTINGS& set(int p) { return *m_live.set(p); }
    uint32_t raw(int p, uint16_t id) { return set(p).get_raw(id); }
    // Heads newest first, each with its changes.
    std::vector<std::pair<tcJournalEntry, std::vector<tcJournalEntry>>> heads()
    {
        m_recorder->flush();
        tcJournalReader reader;
        QString error;
        EXPECT_EQ(reader.open(path(), error), 0);
        std::vector<tcJournalEntry> list;
        tcJournalFilter f;
        f.limit = 0;
        EXPECT_EQ(reader.list(f, list, error), 0);
        std::vector<std::pair<tcJournalEntry, std::vector<tcJournalEntry>>> out;
        for (const tcJournalEntry& e : list) {
            out.push_back({e, {}});
            if (e.group != 0)
                reader.children(e.group, out.back().second, error);
        }
        return out;
    }

    QTemporaryDir m_dir;
    tcLiveSettings m_live;
    GLOBALS m_globals;
    std::unique_ptr<tcJournalRecorder> m_recorder;
};
} // namespace

TEST_F(JournalRecorderTest, DragIsOneEntryFromFirstOldToLastNewAndAnotherControlStartsAnother)
{
    const uint32_t first = raw(0, kIdInputGain);
    // The twenty operator changes between press_started and end_gesture are expected to form one
    // entry from first to first+20. The later unhinted change on processor 1 becomes its own
    // Control entry. The change made while the Typed hint is alive becomes a Typed entry starting
    // from first+3.
    m_recorder->press_started();
    for (uint32_t r = first + 1; r <= first + 20; ++r)
        set(0).set_raw(kIdInputGain, r, kSourceOperator);
    m_recorder->end_gesture();
    set(1).set_raw(kIdInputGain, first + 3, kSourceOperator); // wheel on another processor, then typed
    {
        // The hint lives only for this scope, so only the change inside the braces is marked as
        // typed.
        tcJournalHint typed(tcJournalOrigin::Typed);
        set(1).set_raw(kIdInputGain, first + 5, kSourceOperator);
    }
    const auto h = heads();
    ASSERT_EQ(h.size(), 3u);
    // heads() is newest first, so the drag, being the oldest, is at index 2.
    const tcJournalEntry& drag = h[2].first;
    EXPECT_EQ(drag.processor, 0);
    EXPECT_EQ(drag.param, kIdInputGain);
    EXPECT_EQ(drag.old_raw, first);
    EXPECT_EQ(drag.new_raw, first + 20);
    EXPECT_EQ(drag.origin, int(tcJournalOrigin::Control));
    EXPECT_EQ(drag.device, "Studio 1");
    EXPECT_EQ(drag.new_text, QString::fromLatin1(set(0).current_text(kIdInputGain).c_str()).trimmed());
    EXPECT_FALSE(drag.name.isEmpty());
    EXPECT_EQ(h[1].first.origin, int(tcJournalOrigin::Control));
    EXPECT_EQ(h[0].first.origin, int(tcJournalOrigin::Typed));
    EXPECT_EQ(h[0].first.old_raw, first + 3);
}

TEST_F(JournalRecorderTest, TweakKnobEntryHoldsTheParametersItMoved)
{
    const uint32_t gain = raw(2, kMovedByA);
    m_recorder->press_started();
    // The tweak steps through 6, 7 and 8. The expected old value of 5 is the tweak's value before
    // the first step. The three moves of kMovedByA collapse into one child, from gain to gain+3.
    for (int step = 1; step <= 3; ++step) { // what a tweak knob does per step: its value, then the moves
        set(2).set_int(kTweakA, 5 + step, kSourceOperator);
        set(2).set_raw(kMovedByA, gain + step, kSourceOperator);
    }
    m_recorder->end_gesture();
    const auto h = heads();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].first.origin, int(tcJournalOrigin::Tweak));
    EXPECT_EQ(h[0].first.param, kTweakA);
    EXPECT_EQ(h[0].first.old_raw, 5);
    EXPECT_EQ(h[0].first.new_raw, 8);
    ASSERT_EQ(h[0].second.size(), 1u);
    EXPECT_EQ(h[0].second[0].param, kMovedByA);
    EXPECT_EQ(h[0].second[0].old_raw, gain);
    EXPECT_EQ(h[0].second[0].new_raw, gain + 3);
}

TEST_F(JournalRecorderTest, UnitChangesGroupUnderPictureAndTakeAndStandAloneOtherwise)
{
    // After connection_accepted, unit changes on processors 0 and 5 are expected under one "values
    // read from the unit" head. The take on processor 3 from slot 11 shows its detail as "12 ...".
    // The unit change on processor 4 stays a standalone Unit entry because the take was on
    // processor 3.
    m_recorder->connection_accepted();
    set(0).set_raw(kIdInputGain, raw(0, kIdInputGain) + 1, kSourceUnit);
    set(5).set_raw(kIdInputGain, raw(5, kIdInputGain) + 1, kSourceUnit);
    m_recorder->preset_taken(3, 11, QStringLiteral("Morning talk"));
    set(3).set_raw(kIdInputGain, raw(3, kIdInputGain) + 2, kSourceUnit);
    set(3).set_raw(kIdOutputGain, raw(3, kIdOutputGain) + 2, kSourceUnit);
    set(4).set_raw(kIdInputGain, raw(4, kIdInputGain) + 2, kSourceUnit); // front panel on another processor
    // After the flush the take's group is closed, so the next change on processor 3 becomes a
    // standalone Unit entry rather than a third child.
    m_recorder->flush(); // groups end (as after the unit fell quiet)
    set(3).set_raw(kIdInputGain, raw(3, kIdInputGain) + 1, kSourceUnit);
    const auto h = heads();
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[3].first.name, "values read from the unit");
    EXPECT_EQ(h[3].second.size(), 2u);
    EXPECT_EQ(h[2].first.origin, int(tcJournalOrigin::PresetTake));
    EXPECT_EQ(h[2].first.detail, "12 Morning talk");
    ASSERT_EQ(h[2].second.size(), 2u);
    EXPECT_EQ(h[2].second[1].param, kIdOutputGain);
    EXPECT_EQ(h[1].first.processor, 4);
    EXPECT_EQ(h[1].first.origin, int(tcJournalOrigin::Unit));
    EXPECT_EQ(h[0].first.processor, 3);
    EXPECT_EQ(h[0].first.origin, int(tcJournalOrigin::Unit));
}

TEST_F(JournalRecorderTest, UndoIsMarkedAndPasswordIsRecordedWithoutItsValue)
{
    // Changes between begin_undo and end_undo are expected to carry the Undo origin, with detail
    // "undo of #42" naming the id passed in.
    m_recorder->begin_undo(42);
    set(0).set_raw(kIdInputGain, raw(0, kIdInputGain) + 1, kSourceOperator);
    m_recorder->end_undo();
    constexpr uint32_t kCheck = 0x5CA2E8E5;
    // The password global is expected to produce a "password changed" entry whose old raw value is
    // kNoRaw.
    m_globals.set_raw(kIdRemotePw, kCheck, kSourceOperator);
    const auto h = heads();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1].first.origin, int(tcJournalOrigin::Undo));
    EXPECT_EQ(h[1].first.detail, "undo of #42");
    EXPECT_EQ(h[0].first.origin, int(tcJournalOrigin::Password));
    EXPECT_EQ(h[0].first.name, "password changed");
    EXPECT_EQ(h[0].first.old_raw, tcJournalEntry::kNoRaw);
    // Destroying the recorder writes everything into the file. The file is then scanned for the
    // checksum in decimal, in upper and lower hex, and as four raw bytes in both byte orders.
    m_recorder.reset(); // everything written back into the database file
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    for (const QByteArray& form : {QByteArray::number(kCheck), QByteArray::number(kCheck, 16).toUpper(),
                                   QByteArray::number(kCheck, 16), QByteArray("\xE5\xE8\xA2\x5C", 4),
                                   QByteArray("\x5C\xA2\xE8\xE5", 4)})
        EXPECT_FALSE(bytes.contains(form)) << form.toHex().toStdString();
}
