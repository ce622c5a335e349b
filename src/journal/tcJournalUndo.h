// Undo from the journal: which values go back to the unit for "Undo" of chosen entries or "Undo to here" of
// one processor, and which parameters have changed again since (named, so an undo never silently
// overwrites a newer change).
#pragma once

#include "journal/tcJournalEntry.h"

#include <QString>
#include <QStringList>

#include <vector>

class GLOBALS;
class tcJournalReader;
class tcJournalRecorder;
class tcLiveSettings;

struct tcUndoStep
{
    int processor = 0; // 0..7, or tcJournalEntry::kGlobal
    int param = 0;
    uint32_t raw = 0;   // the value that goes back
    int64_t undone = 0; // the entry this takes back (the undo's own entry says "undo of #N")
};

struct tcUndoPlan
{
    std::vector<tcUndoStep> steps;
    QStringList conflicts; // one line per parameter changed again since; empty when none
    QString refusal;       // why nothing can be undone; empty when the plan stands
};

// Undo of the chosen entries (group heads stand for the changes under them): each parameter goes back to
// its value before the oldest chosen change of it. A newer change of it, in the journal or unrecorded (the
// live value is not what the newest chosen change left), is a conflict.
tcUndoPlan plan_undo(const tcJournalReader& reader, const std::vector<tcJournalEntry>& chosen,
                     const QString& device, const tcLiveSettings& live, const GLOBALS& globals);
// The processor of `entry` back to its state before the entry: every parameter changed since, to its value
// before its oldest change from the entry on. A live value that is not what the journal's newest change
// left is a conflict.
tcUndoPlan plan_undo_to_here(const tcJournalReader& reader, const tcJournalEntry& entry,
                             const QString& device, const tcLiveSettings& live, const GLOBALS& globals);
// Sets the values both ways (to the unit by the usual road, and onto the screen), each recorded as an undo.
void apply_undo(const tcUndoPlan& plan, tcLiveSettings& live, GLOBALS& globals, tcJournalRecorder* journal);
