// tcJournalHint: tells the journal, for the operator changes made while it lives on this thread, how the
// operator made them (a typed value rather than a dragged control). The change itself still travels the
// one road through the live set's change callback, where the journal records it.
#pragma once

#include "journal/tcJournalEntry.h"

class tcJournalHint
{
public:
    explicit tcJournalHint(tcJournalOrigin origin) : m_outer(current_ref()) { current_ref() = int(origin); }
    ~tcJournalHint() { current_ref() = m_outer; }
    tcJournalHint(const tcJournalHint&) = delete;
    tcJournalHint& operator=(const tcJournalHint&) = delete;

    // The origin hinted on this thread, 0 when none.
    static int current() { return current_ref(); }

private:
    static int& current_ref()
    {
        thread_local int origin = 0;
        return origin;
    }
    int m_outer;
};
