// tcJournalReader: reads the journal without writing (the window and `sondrel-tool journal`, also while a
// console records): newest first, filtered, each query one short read transaction.
#pragma once

#include "journal/tcJournalDb.h"
#include "journal/tcJournalEntry.h"

#include <QString>

#include <cstdint>
#include <vector>

struct tcJournalFilter
{
    static constexpr int kAnyProcessor = -100;

    QString device;                       // exact device name; empty: any
    int processor = kAnyProcessor;        // 0..7, tcJournalEntry::kGlobal, or any
    int param = tcJournalEntry::kNoParam; // a parameter id; kNoParam: any
    int origin = 0;                       // an origin number; 0: any
    int64_t since_ms = 0;                 // from this time on (0: no bound)
    int64_t until_ms = 0;                 // up to and including this time (0: no bound)
    QString text;                         // found in name, texts, detail or device (any case); empty: any
    // Only the entries that stand on their own or head a group; their groups' entries come by children().
    bool heads_only = true;
    int64_t before_id = 0; // only entries older than this id (paging); 0: from the newest
    int limit = 200;       // at most this many (0: all)
};

class tcJournalReader
{
public:
    // 0, or -1 with error set (no journal yet, not a journal, unreadable).
    int open(const QString& path, QString& error);
    bool is_open() const { return m_db.is_open(); }

    // Newest first. 0, or -1 with error set.
    int list(const tcJournalFilter& filter, std::vector<tcJournalEntry>& out, QString& error) const;
    // The entries under a group head, oldest first.
    int children(int64_t group, std::vector<tcJournalEntry>& out, QString& error) const;
    // Entries of one processor and parameter newer than an entry (for undo: was it changed again since?),
    // oldest first.
    int later_changes(const tcJournalEntry& entry, std::vector<tcJournalEntry>& out, QString& error) const;
    // Parameter changes of one processor from an entry on (itself included), newest first: what "undo to
    // here" takes back.
    int changes_since(const QString& device, int processor, int64_t from_id, std::vector<tcJournalEntry>& out,
                      QString& error) const;
    // One entry by id; -1 when there is none.
    int entry(int64_t id, tcJournalEntry& out, QString& error) const;

private:
    tcJournalDb m_db;
};
