// tcJournalEntry: one recorded change to a unit (or to the console's link to it), as the journal stores it
// and as the window, the command line and the exports show it.
#pragma once

#include <QString>

#include <cstdint>

// Where a change came from. The numbers are stored in the database: never renumber, only add.
enum class tcJournalOrigin : int
{
    Control = 1,     // a knob or other skin control
    Typed = 2,       // a value typed into a control
    Tweak = 3,       // a tweak knob (the parameters it moved are the entries under it)
    PresetTake = 4,  // a unit preset taken into a processor (its changes are the entries under it)
    PresetStore = 5, // paste, save, delete, rename or lock of a unit preset
    Label = 6,       // a processor label
    Device = 7,      // device selection
    Online = 8,      // on-line mode
    Password = 9,    // a password change ("password changed", never a value)
    Unit = 10,       // the unit reported a change this console did not make (front panel, another console)
    Undo = 11,       // an undo sent from the journal window
};

inline constexpr int kJournalOriginFirst = 1;
inline constexpr int kJournalOriginLast = 11;

// "knob", "typed", ... : the stored origin's name in the window and the exports; "?" for an unknown number.
QString journal_origin_name(int origin);
// The origin named by text (as journal_origin_name gives it), 0 when none.
int journal_origin_of(const QString& name);

struct tcJournalEntry
{
    static constexpr int kGlobal = -1;      // a unit-wide parameter
    static constexpr int kNoProcessor = -2; // not about a processor (device, on-line mode, password)
    static constexpr int kNoParam = -1;
    static constexpr int64_t kNoRaw = -1;

    int64_t id = 0;      // given by the database
    int64_t time_ms = 0; // UTC, milliseconds since 1970
    QString device;      // device name
    QString address;     // its address
    int processor = kNoProcessor;
    int param = kNoParam; // parameter id
    QString name;         // parameter name from the map, or what the entry is about
    QString old_text;     // display texts
    QString new_text;
    int64_t old_raw = kNoRaw; // raw values
    int64_t new_raw = kNoRaw;
    int origin = 0;
    QString detail;     // preset slot and name, "undo of #N", ...
    int64_t group = 0;  // a group head's key (a preset take, a tweak knob): the entries under it carry it
    int64_t parent = 0; // the head's key for an entry under a head, 0 otherwise
};

// "A".."H", "global" or "" for an entry's processor.
QString journal_processor_name(int processor);
// The processor named "A".."H" (either case) or "global"; tcJournalEntry::kNoProcessor for anything else.
int journal_processor_of(const QString& name);
// A fresh group key: never 0, and distinct between consoles writing one journal in practice (random).
int64_t journal_new_group_key();
// The time as the window and the exports show it: ISO 8601 UTC with milliseconds.
QString journal_time_text(int64_t time_ms);
// Milliseconds since 1970 for "2026-12-15", "2026-12-15 09:30", "2026-12-15T09:30:00+01:00" (ISO 8601, UTC
// unless it carries an offset); -1 for text that is no time.
int64_t journal_parse_time(const QString& text);
