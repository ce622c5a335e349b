// A process killed with SIGKILL in the middle of a storm of entries loses at most the writer's flush
// interval of them, and leaves a journal that opens and checks whole.
#include "journal_test_util.h"

#include "journal/tcJournalDb.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <sqlite3.h>

#include <csignal>

TEST(JournalKillTest, KillDuringStormLosesAtMostTheFlushIntervalAndTheJournalOpens)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(kJournalFileName));
    QProcess child;
    child.start(QStringLiteral(JOURNAL_STORM_CHILD), {path});
    ASSERT_TRUE(child.waitForStarted());

    // Wait for the storm to be well under way: a few thousand entries committed.
    QElapsedTimer deadline;
    deadline.start();
    int64_t committed = 0;
    while (committed < 5000 && deadline.elapsed() < 30000) {
        tcJournalReader reader;
        QString error;
        std::vector<tcJournalEntry> newest;
        tcJournalFilter f;
        f.limit = 1;
        if (reader.open(path, error) == 0 && reader.list(f, newest, error) == 0 && !newest.empty())
            committed = newest.front().new_raw;
        QThread::msleep(20);
    }
    ASSERT_GE(committed, 5000) << "the storm never got going";

    const int64_t killed_at = QDateTime::currentMSecsSinceEpoch();
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));

    // The database checks whole, and what it holds is the storm's beginning without a gap.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
    sqlite3_finalize(s);
    sqlite3_close(db);

    const std::vector<tcJournalEntry> all = read_all(path);
    ASSERT_FALSE(all.empty());
    const tcJournalEntry& newest = all.front();
    EXPECT_EQ(int64_t(all.size()), newest.new_raw + 1) << "entries missing in the middle";
    EXPECT_EQ(all.back().new_raw, 0);
    EXPECT_LE(killed_at - newest.time_ms, tcJournalWriter::kFlushIntervalMs)
        << "the newest committed entry was queued " << killed_at - newest.time_ms << " ms before the kill";
}
