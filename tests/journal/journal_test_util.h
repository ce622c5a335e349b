// Journal tests' helpers: a scratch folder with a journal path, entries made to order, reading back.
#pragma once

#include "journal/tcJournalReader.h"
#include "journal/tcJournalWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

inline tcJournalEntry journal_change(int processor, int param, int64_t old_raw, int64_t new_raw,
                                     int64_t time_ms = 0)
{
    tcJournalEntry e;
    e.time_ms = time_ms;
    e.device = QStringLiteral("Studio 1");
    e.address = QStringLiteral("127.0.0.1");
    e.processor = processor;
    e.param = param;
    e.name = QStringLiteral("Input Gain");
    e.old_text = QString::number(old_raw);
    e.new_text = QString::number(new_raw);
    e.old_raw = old_raw;
    e.new_raw = new_raw;
    e.origin = int(tcJournalOrigin::Control);
    return e;
}

// Every entry of the journal, newest first (heads and the entries under them).
inline std::vector<tcJournalEntry> read_all(const QString& path)
{
    tcJournalReader reader;
    QString error;
    std::vector<tcJournalEntry> out;
    EXPECT_EQ(reader.open(path, error), 0) << error.toStdString();
    tcJournalFilter all;
    all.heads_only = false;
    all.limit = 0;
    EXPECT_EQ(reader.list(all, out, error), 0) << error.toStdString();
    return out;
}
