// Storing presets into unit slots, the console core's one paste and restore, against the stand-in unit
// without any window: locked and free destinations in normal, technician and factory modes, a link that
// drops halfway, and a restore with its question through the same call.
#include "common/prompt_answers.h"
#include "core/tcAppContext.h"
#include "core/tcConsoleUnit.h"
#include "core/tcLoginSession.h"
#include "core/tcSlotStore.h"
#include "model/tcPresetList.h"
#include "sim/tcEventWait.h"
#include "sim/tcUnitProcess.h"
#include "storage/tcConfigStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

QCoreApplication& core_app()
{
    static int argc = 1;
    static char name[] = "core_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

using State = tcSlotOutcome::State;
using Status = tcUnitOpResult::Status;

// A console context logged in to a stand-in unit of its own through the core's session, as the
// connection lifecycle leaves it.
class SlotStoreTest : public ::testing::Test
{
protected:
    void start(const char* address, std::vector<std::string> extra = {})
    {
        core_app();
        ctx = std::make_unique<tcAppContext>(QStringList(), documents.path());
        session = std::make_unique<tcLoginSession>(*ctx->tables);
        std::vector<std::string> args = {"--listen", address};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        ASSERT_TRUE(unit.start(std::string(SONDREL_STAGE_DIR) + "/sondrel-unit", args, error)) << error;
        m_address = address;
        log_in();
    }
    void log_in()
    {
        ctx->link = nullptr;
        ASSERT_EQ(session->open(m_address, unit.port(), 0), tcLoginSession::kReady);
        ctx->link = session->link();
        ctx->login_generation = ctx->link->generation();
        ctx->status.set_online(true);
        ctx->status.set_connection_state(tcAppStatus::kOnline);
        // What the lifecycle does when the link drops: a waiting transfer stops at once.
        QObject::connect(
            &ctx->tables->hub, &tcLinkHub::sig_link_status, &ctx->tables->hub,
            [this](int status) {
                if (status != TCP_STATUS_DISCONNECTED)
                    return;
                ctx->status.set_connection_state(tcAppStatus::kOffline);
                ctx->tables->pusher.set_done();
            },
            Qt::QueuedConnection);
    }
    void TearDown() override
    {
        if (ctx)
            ctx->link = nullptr;
        session.reset();
        unit.stop();
    }
    void set_mode(const char* key, bool on) { ctx->config->set_int("FACTORY", key, on ? 1 : 0); }
    const tcPresetSummary& row(int slot) { return *ctx->tables->directory.row(slot); }

    // Presets named `stem 1`, `stem 2`, ... with the given lock states in their summaries.
    static void fill(tcPresetList& list, const char* stem, std::initializer_list<uint8_t> locks)
    {
        SETTINGS set;
        int n = 0;
        for (uint8_t lock : locks) {
            set.set_value(kIdOutputGain, -1.0f - static_cast<float>(n), kSourceFile);
            tcPresetSummary s;
            s.set_name(QString("%1 %2").arg(stem).arg(++n));
            s.lock = lock;
            s.set_checksums(set);
            list.append(s, &set);
        }
    }

    QTemporaryDir documents;
    tcUnitProcess unit;
    std::unique_ptr<tcAppContext> ctx;
    std::unique_ptr<tcLoginSession> session;
    tcPromptAnswers prompt;

private:
    QString m_address;
};

TEST_F(SlotStoreTest, LockedDestinationsRefuseTheWholePasteAndModesDecideTheStoredLocks)
{
    start("127.0.160.1");
    // The unit ships factory-locked presets in slots 0 .. 11.
    ASSERT_EQ(row(11).lock, kLockFactory);
    const struct
    {
        const char* mode; // the store key turned on, or none
        int first;
        Status status;
        uint8_t locks[3]; // stored lock states of presets locked 1, 2 and 3
    } cases[] = {
        {nullptr, 30, Status::kDone, {kLockNone, kLockNone, kLockNone}},
        {"TECH", 40, Status::kDone, {kLockLocked, kLockFactory, kLockNone}},
        {"ZEPHAN", 50, Status::kDone, {kLockNone, kLockNone, kLockNone}},
        // The third preset lands on factory-locked slot 0: nothing at all is stored, in any mode.
        {nullptr, 78, Status::kDone, {kLockNone, kLockNone, kLockNone}},
        {nullptr, 10, Status::kRefused, {}},
        {"TECH", 9, Status::kRefused, {}},
        {"ZEPHAN", 11, Status::kRefused, {}},
    };
    tcPresetList list;
    fill(list, "Pasted", {kLockLocked, kLockFactory, kLockFourth});
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 at %2").arg(c.mode ? c.mode : "normal").arg(c.first + 1).toStdString());
        set_mode("TECH", c.mode && QByteArray(c.mode) == "TECH");
        set_mode("ZEPHAN", c.mode && QByteArray(c.mode) == "ZEPHAN");
        tcUnitPort port = console_unit(*ctx);
        tcPresetSummary before[3];
        for (int i = 0; i < 3 && c.first + i < 80; ++i)
            before[i] = row(c.first + i);
        const tcUnitOpResult r = store_into_slots(port, paste_request(*ctx, list, c.first), prompt);
        EXPECT_EQ(r.status, c.status);
        const int n = std::min(3, 80 - c.first);
        ASSERT_EQ(r.outcomes.size(), n) << "presets past the last slot are dropped";
        for (int i = 0; i < n; ++i) {
            const tcPresetSummary& now = row(c.first + i);
            if (c.status == Status::kRefused) {
                EXPECT_EQ(r.refusal, tcUnitOpResult::Refusal::kDestinationLocked);
                EXPECT_EQ(r.outcomes[i].state, State::kRefused);
                EXPECT_TRUE(now.same_as(before[i])) << "nothing is sent";
            } else {
                EXPECT_EQ(r.outcomes[i].state, State::kDone);
                EXPECT_EQ(now.name_qstring(), QString("Pasted %1").arg(i + 1));
                EXPECT_EQ(now.lock, c.locks[i]);
                EXPECT_EQ(r.outcomes[i].lock, c.locks[i]);
            }
        }
    }
    EXPECT_TRUE(prompt.asked.empty()) << "a paste asks nothing: " << prompt.texts().toStdString();
    // The unit's own picture at the next login holds what the results say.
    log_in();
    EXPECT_EQ(row(41).lock, kLockFactory);
    EXPECT_EQ(row(30).lock, kLockNone);
    EXPECT_EQ(row(79).name_qstring(), "Pasted 2");
}

TEST_F(SlotStoreTest, ALinkDroppedHalfwayLeavesTheResultNamingWhatWasStored)
{
    // The login's 30 frames and the version reply, then three summary echoes; the fourth store is cut off.
    start("127.0.160.2", {"--drop-after", std::to_string(30 + 1 + 3)});
    ctx->tables->pusher.set_reply_limit_ms(600000); // only the drop may end the wait
    tcPresetList list;
    fill(list, "Halfway", {0, 0, 0, 0, 0, 0});
    tcUnitPort port = console_unit(*ctx);
    const tcUnitOpResult r = store_into_slots(port, paste_request(*ctx, list, 40), prompt);
    EXPECT_EQ(r.status, Status::kStopped);
    EXPECT_EQ(r.failure, tcTransferWait::Failure::kLinkLost);
    EXPECT_EQ(r.slots_in(State::kDone), QList<int>({40, 41, 42}));
    EXPECT_EQ(r.slots_in(State::kNotConfirmed), QList<int>({43}));
    EXPECT_EQ(r.slots_in(State::kNotTried), QList<int>({44, 45}));
    EXPECT_EQ(r.slots_not_done(), QList<int>({43, 44, 45}));
    EXPECT_EQ(r.outcomes[1].name, "Halfway 2");
    // Off line now, nothing more is tried.
    EXPECT_TRUE(wait_for_event([&] { return !ctx->link->is_connected(); }));
    EXPECT_EQ(store_into_slots(port, paste_request(*ctx, list, 50), prompt).status, Status::kNotOnline);
    log_in();
    for (int slot = 40; slot < 43; ++slot)
        EXPECT_EQ(row(slot).name_qstring(), QString("Halfway %1").arg(slot - 39));
    EXPECT_FALSE(row(44).used);
}

TEST_F(SlotStoreTest, RestoreKeepsBackedUpLocksAndAsksBeforeOverwriting)
{
    start("127.0.160.3");
    tcPresetList first;
    fill(first, "Before", {0, 0});
    tcUnitPort port = console_unit(*ctx);
    ASSERT_TRUE(store_into_slots(port, paste_request(*ctx, first, 20), prompt).done());

    // A backup of slots 21, 22 (used now) and 60 (free), locked 1, 2 and 3 when they were backed up.
    tcPresetList backup;
    fill(backup, "Backed", {kLockLocked, kLockFactory, kLockFourth});
    tcSlotStoreRequest restore;
    restore.op = tcUnitOp::kRestore;
    restore.targets = {{20, &backup.item(0)->summary, backup.item(0)->settings.get()},
                       {21, &backup.item(1)->summary, backup.item(1)->settings.get()},
                       {60, &backup.item(2)->summary, backup.item(2)->settings.get()}};
    restore.overwrite_title = "Restore";
    restore.overwrite_question = [](const QList<tcOverwrite>& o) {
        return QString("Overwrite %1?").arg(o.size());
    };
    QList<tcOverwrite> listed;
    restore.on_overwrites = [&](const QList<tcOverwrite>& o) { listed = o; };

    // No: nothing is sent; the overwrites were listed before the question.
    prompt.answer("Restore", tcPrompt::kNo);
    tcUnitOpResult r = store_into_slots(port, restore, prompt);
    EXPECT_EQ(r.status, Status::kCancelled);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].old_name, "Before 1");
    EXPECT_EQ(listed[1].new_name, "Backed 2");
    EXPECT_EQ(prompt.texts(), "Restore / Overwrite 2?");
    EXPECT_EQ(prompt.asked.front().default_button, tcPrompt::kNo);
    EXPECT_EQ(row(20).name_qstring(), "Before 1");
    EXPECT_FALSE(row(60).used);

    // Yes: every preset with its backed-up lock state, the unit's own state 3 as 0.
    prompt.answer("Restore", tcPrompt::kYes);
    r = store_into_slots(port, restore, prompt);
    EXPECT_TRUE(r.done());
    EXPECT_EQ(r.slots_in(State::kDone), QList<int>({20, 21, 60}));
    EXPECT_EQ(row(20).lock, kLockLocked);
    EXPECT_EQ(row(21).lock, kLockFactory);
    EXPECT_EQ(row(60).lock, kLockNone);
    EXPECT_EQ(row(60).name_qstring(), "Backed 3");

    // Restored again over the locked slots it made: refused as a whole, listed with their locks.
    r = store_into_slots(port, restore, prompt);
    EXPECT_EQ(r.status, Status::kRefused);
    EXPECT_EQ(r.locked_overwrites(), 2);
}

TEST(StoreConfirmed, OnlyTheSummarySentCountsAsStored)
{
    tcPresetSummary sent;
    sent.set_name("Sent");
    sent.lock = kLockLocked;
    sent.crc_main = 7;
    tcPresetSummary echo = sent;
    echo.crc_unit = 99; // the unit's own checksum is its business
    EXPECT_TRUE(store_confirmed(sent, echo));
    const std::function<void(tcPresetSummary&)> changes[] = {
        [](tcPresetSummary& s) { s.set_name("Other"); }, [](tcPresetSummary& s) { s.used = 0; },
        [](tcPresetSummary& s) { s.lock = kLockNone; },  [](tcPresetSummary& s) { s.crc_main = 8; },
        [](tcPresetSummary& s) { s.sg_flag = 5; },
    };
    for (const auto& change : changes) {
        tcPresetSummary other = sent;
        change(other);
        EXPECT_FALSE(store_confirmed(sent, other));
    }
}

} // namespace
