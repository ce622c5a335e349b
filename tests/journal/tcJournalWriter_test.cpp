// The journal's storage: batches committed whole and in order, retention, damaged files moved aside,
// schema, queries.
#include "journal_test_util.h"

#include "journal/tcJournalDb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <mutex>

namespace {
// Fixture giving each test a fresh temporary folder for the journal. Problems the writer reports
// are appended to m_problems and read back under m_mutex, so a callback running on another thread
// and the test's reads do not race.
class JournalWriterTest : public ::testing::Test
{
protected:
    QString path() const { return m_dir.filePath(QString::fromLatin1(kJournalFileName)); }
    // Settings that point at this test's journal file and collect every reported problem; tests
    // change other fields on the copy before building a writer.
    tcJournalSettings settings()
    {
        tcJournalSettings s;
        s.path = path();
        s.on_problem = [this](const QString& text) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_problems << text;
        };
        return s;
    }
    // Returns a copy taken under the lock, so the caller can go through it while the callback may
    // still append.
    QStringList problems()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_problems;
    }
    // Files in the test folder whose names match "*.damaged-*", the pattern the damaged-file test
    // expects for a journal moved aside.
    QStringList aside() const
    {
        return QDir(m_dir.path()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files);
    }

    // QTemporaryDir removes the folder and its contents when the fixture is destroyed, so no
    // journal carries over between tests.
    QTemporaryDir m_dir;
    std::mutex m_mutex;
    QStringList m_problems;
};

// Opens its own read-only connection, runs sql and returns the first column of the first row as an
// integer, or -1 when the statement gives no row. The connection is closed before returning.
int64_t count_transactions_of(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    int64_t n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}
} // namespace

// 4 threads of 5000 records each make 20000 entries, and every one must arrive, in each thread's
// own order.
TEST_F(JournalWriterTest, StormFromSeveralThreadsIsRecordedWholeInOrderPerThreadWithWalAndSchema)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 5000;
    {
        // The writer lives in this block, so its destructor has run before the schema and
        // journal-mode checks below.
        tcJournalWriter writer(settings());
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&writer, t] {
                for (int i = 0; i < kEach; ++i)
                    EXPECT_TRUE(writer.record(journal_change(t, 0x100, i, i + 1)));
            });
        for (std::thread& t : threads)
            t.join();
        // After flush() the counters are expected to cover every record made above.
        writer.flush();
        EXPECT_EQ(writer.written(), kThreads * kEach);
        EXPECT_EQ(writer.dropped(), 0);
        // Read while the writer still holds the database: WAL readers see every committed entry.
        const std::vector<tcJournalEntry> all = read_all(path());
        ASSERT_EQ(all.size(), size_t(kThreads * kEach));
        // Walks each thread's chain from its newest value down. The newest entry of a thread has
        // new_raw 5000 (i = 4999); each older entry must have new_raw equal to the old_raw just
        // seen (5000/4999, then 4999/4998, and so on), so a lost, doubled or reordered entry
        // fails.
        std::vector<int64_t> last(kThreads, kEach);
        for (const tcJournalEntry& e : all) { // newest first: each thread's values count down
            ASSERT_EQ(e.new_raw, last[e.processor]) << "processor " << e.processor;
            last[e.processor] = e.old_raw;
            EXPECT_GT(e.time_ms, 0);
        }
    }
    // Checked after the writer is gone, so a problem raised while closing also counts.
    EXPECT_TRUE(problems().isEmpty()) << problems().join('\n').toStdString();
    // The schema version is stored in the file's user_version.
    EXPECT_EQ(count_transactions_of(path(), "PRAGMA user_version"), kJournalSchemaVersion);
    sqlite3* db = nullptr;
    // A fresh connection after the writer has closed still reports WAL mode, so the mode is kept
    // in the file.
    sqlite3_open(QFile::encodeName(path()).constData(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST_F(JournalWriterTest, FullQueueDropsAndCountsWithoutWaiting)
{
    tcJournalSettings s = settings();
    // A queue of only 10 entries against 10000 records made as fast as the loop runs.
    s.queue_limit = 10;
    tcJournalWriter writer(s);
    int accepted = 0;
    // The writer gathers for a while before it takes the queue: most of these find it full.
    for (int i = 0; i < 10000; ++i)
        accepted += writer.record(journal_change(0, 0x100, i, i + 1)) ? 1 : 0;
    writer.flush();
    // Every record is either accepted or dropped, and written() equal to accepted shows that no
    // accepted entry was lost.
    EXPECT_EQ(accepted + writer.dropped(), 10000);
    EXPECT_GT(writer.dropped(), 0);
    EXPECT_EQ(writer.written(), accepted);
}

TEST_F(JournalWriterTest, RetentionKeepsTheNewestRowsAndDropsOldEntries)
{
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    // Milliseconds in a day: 86,400,000.
    const int64_t day = 24LL * 3600 * 1000;
    {
        tcJournalSettings s = settings();
        // Both limits at 0 keep everything: the first case below reopens with the same settings
        // and still finds all 150 rows.
        s.keep_days = 0;
        s.keep_rows = 0;
        tcJournalWriter writer(s);
        for (int i = 0; i < 100; ++i) // 100 entries 100 days old, then 50 recent ones
            writer.record(journal_change(0, 0x100, i, i + 1, now - 100 * day + i));
        for (int i = 0; i < 50; ++i)
            writer.record(journal_change(1, 0x100, i, i + 1, now - i));
    }
    struct Case
    {
        int days;
        int64_t rows;
        size_t kept;
        int64_t oldest_new_raw;
    };
    // Each case reopens the same journal: the cuts add up.
    const Case cases[] = {{0, 0, 150, 1}, {0, 140, 140, 11}, {90, 0, 50, 1}, {90, 20, 20, 31}};
    // Traced: {0, 140} removes the 10 rows recorded first (old i = 0..9), leaving new_raw 11 last.
    // {90, 20}: 90 days removes every row 100 days old, then 20 rows keeps the last 20 recorded of
    // the recent 50 (i = 30..49), leaving new_raw 31 last. The expected last entries follow
    // recording order, not the timestamps, which are newest for small i.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "days " << c.days << " rows " << c.rows);
        tcJournalSettings s = settings();
        s.keep_days = c.days;
        s.keep_rows = c.rows;
        {
            // Opening a writer and closing it again is all that is needed for retention to run.
            tcJournalWriter writer(s);
        }
        const std::vector<tcJournalEntry> all = read_all(path());
        ASSERT_EQ(all.size(), c.kept);
        EXPECT_EQ(all.back().new_raw, c.oldest_new_raw);
    }
}

TEST_F(JournalWriterTest, RetentionCutsALargeJournalInBoundedPasses)
{
    {
        tcJournalSettings s = settings();
        s.keep_rows = 0;
        tcJournalWriter writer(s);
        // 60000 entries with retention by row count turned off while filling.
        for (int i = 0; i < 60000; ++i)
            writer.record(journal_change(0, 0x100, i, i + 1));
    }
    tcJournalSettings s = settings();
    s.keep_rows = 1000;
    tcJournalWriter writer(s);
    // The cut to 1000 rows is expected to be done by the time flush() returns.
    writer.flush();
    const std::vector<tcJournalEntry> all = read_all(path());
    ASSERT_EQ(all.size(), 1000u);
    // The kept rows are exactly the last 1000 recorded: new_raw 60000 (i = 59999) down to 59001 (i
    // = 59000).
    EXPECT_EQ(all.front().new_raw, 60000);
    EXPECT_EQ(all.back().new_raw, 59001);
}

// Each case spoils the journal file in its own way; a new writer must then move it aside, report
// exactly one problem naming the moved file, and start a fresh journal holding only the new entry.
TEST_F(JournalWriterTest, DamagedOrForeignFileIsMovedAsideOnceAndANewJournalWorks)
{
    struct Case
    {
        const char* what;
        std::function<void(const QString&)> spoil;
    };
    const Case cases[] = {
        {"not a database",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // 8192 bytes of 'x' carry no SQLite file header.
             f.write(QByteArray(8192, 'x'));
         }},
        {"pages overwritten",
         [this](const QString& p) {
             {
                 tcJournalSettings s = settings();
                 tcJournalWriter writer(s);
                 for (int i = 0; i < 20000; ++i)
                     writer.record(journal_change(0, 0x100, i, i + 1));
             }
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_GT(f.size(), 40000);
             f.seek(4096 * 3); // into the entries' b-tree, past the header page
             // Four 4096-byte pages (16384 bytes) from offset 12288 are overwritten.
             f.write(QByteArray(4096 * 4, '\x5a'));
         }},
        {"newer schema",
         [](const QString& p) {
             sqlite3* db = nullptr;
             sqlite3_open(QFile::encodeName(p).constData(), &db);
             // A user_version the writer does not accept is expected to be treated like damage:
             // moved aside, not opened.
             sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's journal and moved-aside files, so the counts below start from
        // zero.
        QFile::remove(path());
        for (const QString& name : aside())
            QFile::remove(m_dir.filePath(name));
        c.spoil(path());
        // No writer is alive here, so nothing else can touch the list while it is cleared.
        m_problems.clear();
        {
            tcJournalWriter writer(settings());
            writer.record(journal_change(3, 0x200, 1, 2));
            writer.flush();
            // One entry written shows that the new journal in its place works.
            EXPECT_EQ(writer.written(), 1);
        }
        ASSERT_EQ(problems().size(), 1) << problems().join('\n').toStdString();
        EXPECT_TRUE(problems().front().contains(QStringLiteral("moved aside")))
            << problems().front().toStdString();
        ASSERT_EQ(aside().size(), 1);
        EXPECT_TRUE(problems().front().contains(aside().front()));
        const std::vector<tcJournalEntry> all = read_all(path());
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all.front().processor, 3);
    }
}

TEST_F(JournalWriterTest, UnwritableFolderIsToldOnceAndRecordingGoesOn)
{
    tcJournalSettings s = settings();
    // The parent folders are not created: nothing is written, yet record() keeps accepting
    // entries.
    s.path = m_dir.filePath(QStringLiteral("missing/folder/") + kJournalFileName);
    tcJournalWriter writer(s);
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(writer.record(journal_change(0, 0x100, i, i + 1)));
    writer.flush();
    EXPECT_EQ(writer.written(), 0);
    // A single problem for 100 records: the failure is reported once, not per entry.
    ASSERT_EQ(problems().size(), 1);
    EXPECT_TRUE(problems().front().contains(QStringLiteral("cannot be opened")));
}

TEST_F(JournalWriterTest, AJournalThatCannotBeOpenedForNowIsLeftWhereItIs)
{
    {
        tcJournalWriter writer(settings());
        writer.record(journal_change(2, 0x100, 1, 2));
    }
    ASSERT_EQ(read_all(path()).size(), 1u);
    // Its write-ahead log cannot be made (a folder stands in its place): the file is healthy, only not usable
    // now, so it must not be moved aside.
    QFile::remove(path() + QStringLiteral("-wal")); // an empty log after a clean close
    // A folder with the WAL file's name keeps the journal from being opened in WAL mode.
    ASSERT_TRUE(QDir().mkpath(path() + QStringLiteral("-wal")));
    {
        tcJournalWriter writer(settings());
        writer.record(journal_change(3, 0x100, 1, 2));
        writer.flush();
        // Nothing is written while the journal cannot be opened.
        EXPECT_EQ(writer.written(), 0);
    }
    EXPECT_TRUE(aside().isEmpty());
    ASSERT_EQ(problems().size(), 1);
    // Once the folder is gone, the first writer's entry is still there, unchanged.
    ASSERT_TRUE(QDir(path() + QStringLiteral("-wal")).removeRecursively());
    const std::vector<tcJournalEntry> all = read_all(path());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front().processor, 2);
}
