// tcJournalRecorder: turns the changes of the live sets and the globals, and the console's own events
// (preset take, labels, device, on-line mode, password), into journal entries: one entry per operator
// gesture (first old, last new value), the parameters a tweak knob moved under its entry, the changes the
// unit reports after a take under the take, the rest of the unit's changes with the unit as origin.
// Secrets never reach the journal: the password global is recorded as "password changed" only.
#pragma once

#include "journal/tcJournalEntry.h"
#include "journal/tcJournalWriter.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class tcLiveSettings;
class GLOBALS;
class tcParamSet;

class tcJournalRecorder : public QObject
{
    Q_OBJECT
public:
    // A gesture (a wheel turned, keys held) ends after this quiet time; a drag ends with the button.
    static constexpr int kGestureQuietMs = 700;
    // The unit's changes after a take (or on connect) belong to it until the unit is quiet this long.
    static constexpr int kUnitQuietMs = 1000;
    // Until the unit's first change after a take arrives, the take waits this long for it (the unit's answer
    // limit): a slow link must not record the take empty and its values as the unit's own changes.
    static constexpr int kUnitAnswerMs = 10000;

    // The sets are used, not owned, and must outlive the recorder. Lives on the GUI thread.
    tcJournalRecorder(tcJournalSettings settings, const tcLiveSettings* live, const GLOBALS* globals,
                      QObject* parent = nullptr);
    // Records what is still open and commits everything queued.
    ~tcJournalRecorder() override;

    // Which parameters tweak knob n (0..9) moves, for grouping them under its entry.
    void set_tweak_moves(std::function<bool(int tweak, int param)> moves);
    // The device later entries name.
    void set_device(const QString& name, const QString& address);

    // The sets' change callbacks, on whichever thread changed the value, under the set's lock.
    void settings_changed(uint16_t id, int processor, int source);
    void globals_changed(uint16_t id, int source);

    // The operator pressed a control: the gesture lasts until end_gesture, however slow.
    void press_started();
    // The operator let go of a control: the gesture's entry is recorded.
    void end_gesture();
    // A login was accepted: what the unit now reports is its picture, recorded as one group.
    void connection_accepted();
    // A unit preset was taken into a processor: one entry, the unit's changes that follow under it.
    void preset_taken(int processor, int slot, const QString& name);
    // An event of the console that is no parameter change (label, device, on-line mode, a unit preset).
    void record_event(tcJournalOrigin origin, int processor, const QString& name, const QString& old_text,
                      const QString& new_text, const QString& detail = QString());
    // The operator changes between these two are an undo of journal entry `undone`.
    void begin_undo(int64_t undone);
    void end_undo();

    // Records every open gesture and group now, and waits until the journal holds them.
    void flush();
    tcJournalWriter& writer() { return m_writer; }

private:
    struct Pending
    {
        tcJournalEntry entry;
        bool open = false;
    };
    struct Gesture // an operator gesture on one parameter, with what a tweak moved under it
    {
        Pending head;
        std::map<int, tcJournalEntry> moved; // by parameter id, first old and last new
        int64_t last_ms = 0;
    };
    struct UnitGroup // a take, or the picture after connecting
    {
        tcJournalEntry head;
        bool recorded = false; // the picture's head is recorded with its first change
        bool open = false;
        bool answered = false;                        // a change of the unit has joined the group
        int processor = tcJournalEntry::kNoProcessor; // kNoProcessor: any processor
        int64_t last_ms = 0;
    };

    void changed(const tcParamSet& set, uint16_t id, int processor, int source);
    tcJournalEntry change_entry(const tcParamSet& set, uint16_t id, int processor, uint32_t old_raw,
                                uint32_t new_raw, tcJournalOrigin origin) const;
    void operator_change(tcJournalEntry e);
    void unit_change(tcJournalEntry e, int64_t now);
    void close_gesture_locked();
    void close_unit_group_locked();
    void close_quiet_locked(int64_t now);
    void stamp(tcJournalEntry& e) const;
    void snapshot_locked();
    void wake_timer();
    void on_timer();

    tcJournalWriter m_writer;
    const tcLiveSettings* m_live;
    const GLOBALS* m_globals;
    std::function<bool(int, int)> m_tweak_moves;
    QTimer m_timer;

    std::mutex m_mutex; // everything below: changes arrive on the GUI and the receive thread
    QString m_device;
    QString m_address;
    std::map<int, uint32_t> m_shadow; // (processor + 1) << 16 | id -> the value before the next change
    Gesture m_gesture;
    UnitGroup m_unit;
    int64_t m_undo_of = 0;
    bool m_pressed = false;
    std::atomic<bool> m_timer_wanted{false};
};
