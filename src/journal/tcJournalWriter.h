// tcJournalWriter: records journal entries from any thread without waiting: a bounded queue in memory,
// drained by one writer thread that commits each batch in one transaction within kFlushIntervalMs, and
// keeps the journal within its retention (age and row count).
#pragma once

#include "journal/tcJournalEntry.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct tcJournalSettings
{
    QString path;                // the database file
    int keep_days = 90;          // entries older than this go (0: no age limit)
    int64_t keep_rows = 1000000; // at most this many entries are kept (0: no count limit)
    int queue_limit = 200000;    // entries waiting for the writer; more are dropped and counted
    // Told once per problem, on the writer thread: the database was moved aside, or cannot be written.
    std::function<void(const QString&)> on_problem;
};

class tcJournalWriter
{
public:
    // Every queued entry is committed at most this long after it was queued (the writer's promise).
    static constexpr int kFlushIntervalMs = 250;

    // Starts the writer thread, which opens the database.
    explicit tcJournalWriter(tcJournalSettings settings);
    // Commits what is queued, then ends the thread.
    ~tcJournalWriter();
    tcJournalWriter(const tcJournalWriter&) = delete;
    tcJournalWriter& operator=(const tcJournalWriter&) = delete;

    // Queues one entry (its id is ignored); never waits for the database. False when the queue is full and
    // the entry was dropped.
    bool record(const tcJournalEntry& entry);
    // Waits until the database is open and everything queued before the call is committed (or given up);
    // for closing and tests.
    void flush();

    int64_t dropped() const { return m_dropped.load(); }
    int64_t written() const { return m_written.load(); }
    const QString& path() const { return m_settings.path; }

private:
    void run();
    void open_database();
    int write_batch(const std::vector<tcJournalEntry>& batch);
    // One pass of deletions (bounded); answers how many entries went.
    int apply_retention();
    void report(const QString& text);

    tcJournalSettings m_settings;
    struct Impl;
    Impl* m_impl; // the database and its statements: writer thread only

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<tcJournalEntry> m_queue;
    uint64_t m_queued_serial = 0;    // entries ever queued
    uint64_t m_committed_serial = 0; // entries ever taken and written (or given up)
    bool m_ready = false;            // the writer has opened (or failed to open) the database
    bool m_stop = false;
    std::atomic<int64_t> m_dropped{0};
    std::atomic<int64_t> m_written{0};
    std::thread m_thread;
};
