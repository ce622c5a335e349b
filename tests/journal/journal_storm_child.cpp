// A process that records a storm of journal entries until it is killed: entry n carries n as its new raw
// value and the time it was queued, so the killer can tell what was lost.
#include "journal/tcJournalWriter.h"

#include <QDateTime>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: journal_storm_child JOURNAL\n");
        return 2;
    }
    tcJournalSettings s;
    s.path = QString::fromLocal8Bit(argv[1]);
    tcJournalWriter writer(s);
    // About 10,000 entries a second, in bursts of 100 every 10 ms.
    for (int64_t n = 0;; ++n) {
        tcJournalEntry e;
        e.time_ms = QDateTime::currentMSecsSinceEpoch();
        e.processor = int(n % 8);
        e.param = 0x100;
        e.old_raw = n - 1;
        e.new_raw = n;
        e.origin = int(tcJournalOrigin::Control);
        writer.record(e);
        if (n % 100 == 99)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
