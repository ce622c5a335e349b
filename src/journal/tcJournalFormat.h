// The journal's entries as text: the fields the window shows, as JSON, CSV or a plain listing, so the
// window, `sondrel-tool journal` and the exports agree.
#pragma once

#include "journal/tcJournalEntry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// An entry heading a group with the entries under it (empty for an entry that stands alone).
struct tcJournalItem
{
    tcJournalEntry entry;
    std::vector<tcJournalEntry> changes;
};

// The column titles, in order: the window's columns and the CSV header.
QStringList journal_field_titles();
// One entry's fields as the window shows them, in journal_field_titles order.
QStringList journal_fields(const tcJournalEntry& entry);

// A JSON array, one object per item with its changes in "changes".
QByteArray journal_to_json(const std::vector<tcJournalItem>& items);
// CSV (RFC 4180, CRLF): a header, then each item followed by its changes, whose "under" column names the
// item.
QByteArray journal_to_csv(const std::vector<tcJournalItem>& items);
// One line per entry, the changes of a group indented below it.
QByteArray journal_to_text(const std::vector<tcJournalItem>& items);
