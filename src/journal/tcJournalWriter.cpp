// The journal's writer thread: batches, transactions, damage recovery and retention.
#include "journal/tcJournalWriter.h"

#include "journal/tcJournalDb.h"

#include <QDateTime>

#include <sqlite3.h>

#include <chrono>
#include <memory>

namespace {
// A storm gathers this long into one transaction; well inside the flush promise, so a batch that takes a
// while to write still lands in time.
constexpr auto kGather = std::chrono::milliseconds(50);
// A batch this large is written at once.
constexpr size_t kBatchTarget = 4096;
// Retention deletes at most this many rows per pass, so a large cut never holds the writer for long.
constexpr int kRetentionChunk = 20000;
// Retention runs after a batch at most once a second, unless the last pass cut a full chunk.
constexpr auto kRetentionEvery = std::chrono::seconds(1);
constexpr int64_t kMsPerDay = 24LL * 3600 * 1000;

// The fourteen placeholders follow the order write_batch binds them in.
const char* const kInsert =
    "INSERT INTO entries (t, device, address, processor, param, name, old_text, new_text, old_raw, new_raw,"
    " origin, detail, grp, parent) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)";

void bind_text(sqlite3_stmt* s, int i, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is freed when this returns.
    sqlite3_bind_text(s, i, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}
} // namespace

// State used only on the writer thread: the database, the prepared insert, when retention is next
// due and which problems were already reported.
struct tcJournalWriter::Impl
{
    tcJournalDb db;
    std::unique_ptr<tcJournalStatement> insert;
    std::chrono::steady_clock::time_point next_retention{};
    bool problem_told = false; // one message per run of failures
    // The drop count last reported, so a message only comes when it grew.
    int64_t drops_told = 0;
};

tcJournalWriter::tcJournalWriter(tcJournalSettings settings)
    : m_settings(std::move(settings)), m_impl(new Impl)
{
    // The thread starts at once and opens the database itself, in run.
    m_thread = std::thread([this] { run(); });
}

tcJournalWriter::~tcJournalWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // m_stop is set under the lock so the thread's wait sees it; run writes whatever is still
        // queued before it ends, and join waits for that.
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    delete m_impl;
}

bool tcJournalWriter::record(const tcJournalEntry& entry)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // A full queue drops the entry and counts it; the writer thread reports the total.
    if (m_queue.size() >= static_cast<size_t>(m_settings.queue_limit)) {
        ++m_dropped;
        return false;
    }
    m_queue.push_back(entry);
    if (m_queue.back().time_ms == 0)
        m_queue.back().time_ms = QDateTime::currentMSecsSinceEpoch();
    // The serial counts accepted entries; flush waits for the committed serial to reach it.
    ++m_queued_serial;
    const size_t n = m_queue.size();
    lock.unlock();
    // The thread is woken only when the queue becomes non-empty or reaches a full batch; in
    // between, its gather wait ends on its own.
    if (n == 1 || n == kBatchTarget)
        m_wake.notify_one();
    return true;
}

void tcJournalWriter::flush()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const uint64_t target = m_queued_serial;
    m_wake.notify_one();
    // Waits until the database was opened, or failed to open, and every entry queued before the
    // call was taken by a batch; a batch counts once write_batch returned, written or not.
    m_done.wait(lock, [&] { return m_ready && m_committed_serial >= target; });
}

void tcJournalWriter::run()
{
    open_database();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // m_ready is set even when opening failed, so flush never waits on an open that will not
        // come.
        m_ready = true;
    }
    m_done.notify_all();
    std::vector<tcJournalEntry> batch;
    for (;;) {
        uint64_t taken = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
            // The queue is empty here only when stopping; a stop with entries left still writes
            // them.
            if (m_queue.empty())
                break; // stopping with nothing left
            // Let a storm gather into one transaction.
            if (!m_stop && m_queue.size() < kBatchTarget)
                m_wake.wait_for(lock, kGather, [&] { return m_stop || m_queue.size() >= kBatchTarget; });
            // The whole queue moves into the batch and an empty vector is left behind; taken is
            // the serial of everything in it.
            batch.swap(m_queue);
            taken = m_queued_serial;
        }
        m_written += write_batch(batch);
        batch.clear();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_committed_serial = taken;
        }
        m_done.notify_all();
        if (std::chrono::steady_clock::now() >= m_impl->next_retention)
            apply_retention();
        // The total since start, reported whenever it grew: 12, then 30 dropped gives two
        // messages.
        const int64_t dropped = m_dropped.load();
        if (dropped > m_impl->drops_told) {
            report(
                QStringLiteral("The change journal fell behind: %1 changes were not recorded.").arg(dropped));
            m_impl->drops_told = dropped;
        }
    }
    m_impl->insert.reset();
    m_impl->db.close();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Releases any flush still waiting once the thread ends.
    m_committed_serial = m_queued_serial;
    m_done.notify_all();
}

void tcJournalWriter::report(const QString& text)
{
    if (m_settings.on_problem)
        m_settings.on_problem(text);
}

void tcJournalWriter::open_database()
{
    // On failure insert stays null and every later batch is dropped, write_batch returning 0. A
    // journal that could not be read was moved aside by open_for_writing, which is reported.
    // Retention then runs pass after pass until one cuts less than a chunk.
    m_impl->insert.reset();
    QString moved_to;
    QString error;
    if (m_impl->db.open_for_writing(m_settings.path, moved_to, error) != 0) {
        report(QStringLiteral("The change journal \"%1\" cannot be opened (%2); changes are not recorded.")
                   .arg(m_settings.path, error));
        return;
    }
    if (!moved_to.isEmpty())
        report(
            QStringLiteral("The change journal \"%1\" could not be read (%2). It was moved aside to \"%3\" "
                           "and a new journal started.")
                .arg(m_settings.path, error, moved_to));
    m_impl->insert = std::make_unique<tcJournalStatement>(m_impl->db.handle(), kInsert);
    while (apply_retention() >= kRetentionChunk) {
    }
}

int tcJournalWriter::write_batch(const std::vector<tcJournalEntry>& batch)
{
    // At most two tries: the second only after the file was found damaged and a new journal
    // opened.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!m_impl->insert || !m_impl->insert->ok())
            return 0;
        sqlite3* db = m_impl->db.handle();
        sqlite3_stmt* s = m_impl->insert->get();
        // BEGIN IMMEDIATE takes the write lock at the start, and the whole batch goes in one
        // transaction.
        int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (size_t i = 0; code == SQLITE_OK && i < batch.size(); ++i) {
            const tcJournalEntry& e = batch[i];
            sqlite3_bind_int64(s, 1, e.time_ms);
            bind_text(s, 2, e.device);
            bind_text(s, 3, e.address);
            sqlite3_bind_int(s, 4, e.processor);
            sqlite3_bind_int(s, 5, e.param);
            bind_text(s, 6, e.name);
            bind_text(s, 7, e.old_text);
            bind_text(s, 8, e.new_text);
            sqlite3_bind_int64(s, 9, e.old_raw);
            sqlite3_bind_int64(s, 10, e.new_raw);
            sqlite3_bind_int(s, 11, e.origin);
            bind_text(s, 12, e.detail);
            sqlite3_bind_int64(s, 13, e.group);
            sqlite3_bind_int64(s, 14, e.parent);
            code = sqlite3_step(s);
            if (code == SQLITE_DONE)
                code = SQLITE_OK;
            // Reset so the same statement can be stepped again for the next entry.
            sqlite3_reset(s);
        }
        if (code == SQLITE_OK)
            code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) {
            m_impl->problem_told = false;
            return static_cast<int>(batch.size());
        }
        // The error text is read before the rollback can replace it.
        const QString why = m_impl->db.last_error();
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (attempt == 0 && tcJournalDb::is_damage(code)) {
            // Damaged under us: the file goes aside, a new journal takes this batch.
            m_impl->insert.reset();
            m_impl->db.close();
            const QString moved_to = tcJournalDb::move_aside(m_settings.path);
            report(QStringLiteral(
                       "The change journal \"%1\" is damaged (%2). It was moved aside to \"%3\" and a "
                       "new journal started.")
                       .arg(m_settings.path, why, moved_to));
            open_database();
            continue;
        }
        // One report per run of failures; a successful commit clears problem_told.
        if (!m_impl->problem_told)
            report(
                QStringLiteral("The change journal \"%1\" cannot be written (%2); changes are lost until it "
                               "can.")
                    .arg(m_settings.path, why));
        m_impl->problem_told = true;
        return 0;
    }
    return 0;
}

int tcJournalWriter::apply_retention()
{
    // The next pass is scheduled first, even when the database is closed.
    m_impl->next_retention = std::chrono::steady_clock::now() + kRetentionEvery;
    if (!m_impl->db.is_open())
        return 0;
    sqlite3* db = m_impl->db.handle();
    int deleted = 0;
    if (m_settings.keep_days > 0) {
        // Age: at most a chunk of the oldest entries older than keep_days.
        tcJournalStatement s(db, "DELETE FROM entries WHERE id IN"
                                 " (SELECT id FROM entries WHERE t < ?1 ORDER BY t LIMIT ?2)");
        sqlite3_bind_int64(s.get(), 1,
                           QDateTime::currentMSecsSinceEpoch() - m_settings.keep_days * kMsPerDay);
        sqlite3_bind_int(s.get(), 2, kRetentionChunk);
        if (s.ok() && sqlite3_step(s.get()) == SQLITE_DONE)
            deleted += sqlite3_changes(db);
    }
    if (m_settings.keep_rows > 0) {
        // Ids grow by one per entry, so the newest keep_rows entries are those above max(id) - keep_rows.
        tcJournalStatement s(db, "DELETE FROM entries WHERE id <= min((SELECT max(id) FROM entries) - ?1,"
                                 " (SELECT min(id) FROM entries) + ?2)");
        // Ids up to max(id) - keep_rows go, but no more than a chunk past min(id): ids 1..150000
        // with keep_rows 100000 give the bound min(50000, 1 + 19999) = 20000, a full chunk, so the
        // next pass follows with the next batch.
        sqlite3_bind_int64(s.get(), 1, m_settings.keep_rows);
        sqlite3_bind_int(s.get(), 2, kRetentionChunk - 1);
        if (s.ok() && sqlite3_step(s.get()) == SQLITE_DONE)
            deleted += sqlite3_changes(db);
    }
    // More to cut: the next pass comes with the next batch rather than a second later.
    if (deleted >= kRetentionChunk)
        m_impl->next_retention = {};
    return deleted;
}
