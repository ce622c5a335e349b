// Recording: the shadow of the unit's values gives each change its old value; gestures and groups are
// held open in memory and queued to the writer when they end.
#include "journal/tcJournalRecorder.h"

#include "journal/tcJournalHint.h"
#include "model/tcGlobals.h"
#include "model/tcLiveSettings.h"
#include "model/tcParamDesc.h"
#include "model/tcSettings.h"

#include <QDateTime>

namespace {
// The timer checks this often whether an open gesture or unit group has gone quiet; the quiet
// limits themselves are the header's constants.
constexpr int kQuietCheckMs = 250;
constexpr int kTweaks = 10;

// Packs processor and parameter into one map key: the id fills the low 16 bits and processor + 2
// the bits above, so processor numbers down to -2 stay non-negative before the shift. Processor 3
// with id 5 gives (5 << 16) | 5 = 327685.
int shadow_key(int processor, uint16_t id)
{
    return ((processor + 2) << 16) | id;
}

// Ids from kIdFirstTweak up to kIdFirstTweak + 9 map to tweak knobs 0..9, so kIdFirstTweak + 3
// gives 3; any other id gives -1.
int tweak_of(uint16_t id)
{
    return id >= kIdFirstTweak && id < kIdFirstTweak + kTweaks ? id - kIdFirstTweak : -1;
}

int64_t now_ms()
{
    return QDateTime::currentMSecsSinceEpoch();
}
} // namespace

// The timer is single-shot and on_timer restarts it while something stays open. The shadow is
// filled before any change callback can arrive, so the first recorded change of each parameter has
// a real old value.
tcJournalRecorder::tcJournalRecorder(tcJournalSettings settings, const tcLiveSettings* live,
                                     const GLOBALS* globals, QObject* parent)
    : QObject(parent), m_writer(std::move(settings)), m_live(live), m_globals(globals)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kQuietCheckMs);
    connect(&m_timer, &QTimer::timeout, this, &tcJournalRecorder::on_timer);
    std::lock_guard<std::mutex> lock(m_mutex);
    snapshot_locked();
}

// flush closes any open gesture and group and waits until the writer has committed them, before
// m_writer itself is destroyed.
tcJournalRecorder::~tcJournalRecorder()
{
    flush();
}

void tcJournalRecorder::set_tweak_moves(std::function<bool(int, int)> moves)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tweak_moves = std::move(moves);
}

void tcJournalRecorder::set_device(const QString& name, const QString& address)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_device = name;
    m_address = address;
}

void tcJournalRecorder::snapshot_locked()
{
    // What the console holds now is the "old" value of the next change of each parameter.
    for (int p = 0; m_live && p < m_live->count(); ++p)
        if (const SETTINGS* set = m_live->set(p))
            for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id))
                m_shadow[shadow_key(p, id)] = set->get_raw(id);
    // The globals go into the same map under the kGlobal processor key.
    if (m_globals)
        for (uint16_t id = first_global_param(); id != kParamEnd; id = next_global_param(id))
            if (id != kIdRemotePw) // a secret: not even in memory here
                m_shadow[shadow_key(tcJournalEntry::kGlobal, id)] = m_globals->get_raw(id);
}

// With no live settings, or no set for this processor, nothing is recorded.
void tcJournalRecorder::settings_changed(uint16_t id, int processor, int source)
{
    const SETTINGS* set = m_live ? m_live->set(processor) : nullptr;
    if (set)
        changed(*set, id, processor, source);
}

void tcJournalRecorder::globals_changed(uint16_t id, int source)
{
    // Values fetched as presets are not changes and are ignored.
    if (!m_globals || source == kSourcePresetFetch)
        return;
    // The password's value never reaches the shadow or an entry, only the fact that it changed.
    // The operator's change gets the Password origin; the unit's report gets Unit, except while
    // the picture after connecting is open, when the unit only reports what it already held.
    if (id == kIdRemotePw) {
        std::unique_lock<std::mutex> lock(m_mutex);
        const bool picture = m_unit.open && m_unit.processor == tcJournalEntry::kNoProcessor;
        // record_event takes m_mutex itself and std::mutex is not recursive, so the lock is
        // dropped once the picture state is read.
        lock.unlock();
        if (source == kSourceOperator)
            record_event(tcJournalOrigin::Password, tcJournalEntry::kGlobal,
                         QStringLiteral("password changed"), QString(), QString());
        else if (!picture)
            record_event(tcJournalOrigin::Unit, tcJournalEntry::kGlobal, QStringLiteral("password changed"),
                         QString(), QString());
        return;
    }
    changed(*m_globals, id, tcJournalEntry::kGlobal, source);
}

// Takes the parameter name and both value texts from the set, as Latin-1 and trimmed; time, device
// and group are left to the caller and stamp.
tcJournalEntry tcJournalRecorder::change_entry(const tcParamSet& set, uint16_t id, int processor,
                                               uint32_t old_raw, uint32_t new_raw,
                                               tcJournalOrigin origin) const
{
    tcJournalEntry e;
    e.processor = processor;
    e.param = id;
    e.name = QString::fromLatin1(set.name_text(id).c_str()).trimmed();
    e.old_raw = old_raw;
    e.new_raw = new_raw;
    e.old_text = QString::fromLatin1(set.raw_text(id, old_raw).c_str()).trimmed();
    e.new_text = QString::fromLatin1(set.raw_text(id, new_raw).c_str()).trimmed();
    e.origin = int(origin);
    return e;
}

void tcJournalRecorder::changed(const tcParamSet& set, uint16_t id, int processor, int source)
{
    // Only operator, unit and file sources are journalled; apply_undo sets its values with the
    // file source so they pass here.
    if (source != kSourceOperator && source != kSourceUnit && source != kSourceFile)
        return;
    const uint32_t new_raw = set.get_raw(id);
    const int64_t now = now_ms();
    std::lock_guard<std::mutex> lock(m_mutex);
    // A parameter the shadow has not seen is seeded with its new value, so that first callback
    // gives old == new and records nothing; after it the shadow holds the value before the next
    // change.
    uint32_t& shadow = m_shadow.try_emplace(shadow_key(processor, id), new_raw).first->second;
    const uint32_t old_raw = shadow;
    shadow = new_raw;
    // A callback that repeats the value already held is no change.
    if (old_raw == new_raw)
        return;
    // Ends a gesture or unit group that went quiet before this change, so the change cannot join a
    // stale one.
    close_quiet_locked(now);
    // An undo arrives with the file source, so m_undo_of routes it here as an operator change.
    // Origin order: Undo, then the current hint, then Tweak for a processor parameter in the tweak
    // range, else Control.
    if (source == kSourceOperator || m_undo_of != 0) {
        tcJournalOrigin origin = tcJournalOrigin::Control;
        if (m_undo_of != 0)
            origin = tcJournalOrigin::Undo;
        else if (tcJournalHint::current() != 0)
            origin = tcJournalOrigin(tcJournalHint::current());
        else if (processor >= 0 && tweak_of(id) >= 0)
            origin = tcJournalOrigin::Tweak;
        tcJournalEntry e = change_entry(set, id, processor, old_raw, new_raw, origin);
        e.time_ms = now;
        operator_change(std::move(e));
    } else {
        // Unit reports start as Unit and file loads as PresetTake; unit_change may replace this
        // with its group's origin.
        tcJournalEntry e =
            change_entry(set, id, processor, old_raw, new_raw,
                         source == kSourceUnit ? tcJournalOrigin::Unit : tcJournalOrigin::PresetTake);
        e.time_ms = now;
        unit_change(std::move(e), now);
    }
    // Makes sure the quiet check runs even when no further change arrives.
    wake_timer();
}

void tcJournalRecorder::operator_change(tcJournalEntry e)
{
    // Any operator change ends the unit's group, so later unit reports are not filed under a take.
    close_unit_group_locked();
    const int64_t at = e.time_ms;
    Pending& head = m_gesture.head;
    // Undo and typed changes stand alone: the open gesture is recorded first, then this entry at
    // once.
    if (e.origin == int(tcJournalOrigin::Undo) || e.origin == int(tcJournalOrigin::Typed)) {
        close_gesture_locked();
        if (e.origin == int(tcJournalOrigin::Undo))
            e.detail = QStringLiteral("undo of #%1").arg(m_undo_of);
        stamp(e);
        m_writer.record(e);
        return;
    }
    // same: the open gesture is on this very parameter; tweak: the gesture's head is a tweak knob
    // on this processor.
    const bool same = head.open && head.entry.processor == e.processor && head.entry.param == e.param;
    const int tweak =
        head.open && head.entry.processor == e.processor ? tweak_of(uint16_t(head.entry.param)) : -1;
    // A different parameter changed while a tweak knob's gesture is open, and the tweak_moves
    // callback says this knob drives it.
    if (!same && tweak >= 0 && e.origin == int(tcJournalOrigin::Control) && m_tweak_moves &&
        m_tweak_moves(tweak, e.param)) {
        // A parameter the tweak knob moves: under the knob's entry, first old and last new value.
        e.origin = int(tcJournalOrigin::Tweak);
        // try_emplace keeps the first change's old value and later changes only update the new
        // one: a parameter moved 4 to 6, then 6 to 9, ends as one child 4 to 9.
        auto [it, fresh] = m_gesture.moved.try_emplace(e.param, e);
        if (!fresh) {
            it->second.new_raw = e.new_raw;
            it->second.new_text = e.new_text;
        }
        m_gesture.last_ms = at;
        return;
    }
    // The same parameter again keeps its first old value and takes the latest new one, so a wheel
    // turned 10, 11, 12 becomes one entry 10 to 12.
    if (same) {
        head.entry.new_raw = e.new_raw;
        head.entry.new_text = e.new_text;
    } else {
        // A different parameter ends the previous gesture and starts a new one.
        close_gesture_locked();
        head.entry = std::move(e);
        head.open = true;
    }
    m_gesture.last_ms = at;
}

void tcJournalRecorder::unit_change(tcJournalEntry e, int64_t now)
{
    const bool file = e.origin == int(tcJournalOrigin::PresetTake);
    // fits: an open unit group takes this change when it covers any processor or this one.
    const bool fits =
        m_unit.open && (m_unit.processor == tcJournalEntry::kNoProcessor || m_unit.processor == e.processor);
    // A file change outside a fitting group opens its own "preset loaded" group on that processor.
    if (!fits && file) {
        // A preset file or a copy loaded into a processor: one entry with its values under it.
        close_unit_group_locked();
        m_unit.head = tcJournalEntry();
        m_unit.head.time_ms = now;
        m_unit.head.processor = e.processor;
        m_unit.head.name = QStringLiteral("preset loaded");
        m_unit.head.origin = int(tcJournalOrigin::PresetTake);
        m_unit.head.group = journal_new_group_key();
        m_unit.processor = e.processor;
        m_unit.recorded = false;
        m_unit.open = true;
    } else if (!fits) {
        stamp(e);
        m_writer.record(e);
        return;
    }
    // The head is written with the group's first change, so a picture on connect that brings no
    // change leaves no empty head.
    if (!m_unit.recorded) {
        stamp(m_unit.head);
        m_writer.record(m_unit.head);
        m_unit.recorded = true;
    }
    // Each change is filed under the head's group and takes the head's origin.
    e.parent = m_unit.head.group;
    e.origin = m_unit.head.origin;
    stamp(e);
    m_writer.record(e);
    m_unit.last_ms = now;
    // answered switches this group's quiet limit from kUnitAnswerMs to kUnitQuietMs in
    // close_quiet_locked.
    m_unit.answered = true;
}

// Records the open gesture, if any, and empties the moved map.
void tcJournalRecorder::close_gesture_locked()
{
    Pending& head = m_gesture.head;
    if (!head.open)
        return;
    head.open = false;
    const bool moved = !m_gesture.moved.empty();
    // Only a net change or moved parameters are recorded: a wheel turned 5, 7, 5 with nothing
    // moved leaves no entry. A group key is made only when there are children.
    if (head.entry.old_raw != head.entry.new_raw || moved) {
        if (moved)
            head.entry.group = journal_new_group_key();
        stamp(head.entry);
        m_writer.record(head.entry);
        for (auto& [id, child] : m_gesture.moved) {
            // A moved parameter that came back to its first value is left out.
            if (child.old_raw == child.new_raw)
                continue;
            child.parent = head.entry.group;
            stamp(child);
            m_writer.record(child);
        }
    }
    m_gesture.moved.clear();
}

void tcJournalRecorder::close_unit_group_locked()
{
    // Only ends membership: the head was written with its first change or never is.
    m_unit.open = false;
    m_unit.answered = false;
}

void tcJournalRecorder::close_quiet_locked(int64_t now)
{
    // A held control keeps the gesture open however long it pauses. A unit group waits
    // kUnitAnswerMs for its first change, then kUnitQuietMs between changes: after a take at t=0 a
    // first change at t=4000 still joins; a second at t=5500 comes 1500 ms later, so the group
    // closes and that change goes alone.
    if (m_gesture.head.open && !m_pressed && now - m_gesture.last_ms > kGestureQuietMs)
        close_gesture_locked();
    if (m_unit.open && now - m_unit.last_ms > (m_unit.answered ? kUnitQuietMs : kUnitAnswerMs))
        close_unit_group_locked();
}

void tcJournalRecorder::stamp(tcJournalEntry& e) const
{
    // Device and address are those current when the entry is recorded.
    e.device = m_device;
    e.address = m_address;
    // An entry that carries its own time keeps it.
    if (e.time_ms == 0)
        e.time_ms = now_ms();
}

void tcJournalRecorder::press_started()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pressed = true;
}

void tcJournalRecorder::end_gesture()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pressed = false;
    close_gesture_locked();
}

void tcJournalRecorder::connection_accepted()
{
    // The picture covers any processor; its head is written with the first change it receives, not
    // now.
    const int64_t now = now_ms();
    std::lock_guard<std::mutex> lock(m_mutex);
    close_gesture_locked();
    m_unit.head = tcJournalEntry();
    m_unit.head.time_ms = now;
    m_unit.head.name = QStringLiteral("values read from the unit");
    m_unit.head.detail = QStringLiteral("on connect");
    m_unit.head.origin = int(tcJournalOrigin::Unit);
    m_unit.head.group = journal_new_group_key();
    m_unit.processor = tcJournalEntry::kNoProcessor;
    m_unit.recorded = false;
    m_unit.open = true;
    m_unit.answered = true; // the picture follows the login reply at once: only quiet ends it
    m_unit.last_ms = now;
    wake_timer();
}

// The take's head is written at once, so the take shows even when the unit reports nothing;
// answered = false lets the first reported change arrive up to kUnitAnswerMs later.
void tcJournalRecorder::preset_taken(int processor, int slot, const QString& name)
{
    const int64_t now = now_ms();
    std::lock_guard<std::mutex> lock(m_mutex);
    close_gesture_locked();
    m_unit.head = tcJournalEntry();
    m_unit.head.time_ms = now;
    m_unit.head.processor = processor;
    m_unit.head.name = QStringLiteral("preset take");
    // The slot is shown counting from 1.
    m_unit.head.detail = QStringLiteral("%1 %2").arg(slot + 1).arg(name.trimmed());
    m_unit.head.origin = int(tcJournalOrigin::PresetTake);
    m_unit.head.group = journal_new_group_key();
    stamp(m_unit.head);
    m_writer.record(m_unit.head);
    m_unit.processor = processor;
    m_unit.recorded = true;
    m_unit.open = true;
    m_unit.answered = false;
    m_unit.last_ms = now;
    wake_timer();
}

void tcJournalRecorder::record_event(tcJournalOrigin origin, int processor, const QString& name,
                                     const QString& old_text, const QString& new_text, const QString& detail)
{
    // The entry is built before locking; the open gesture is recorded first, so the event follows
    // it in the journal.
    tcJournalEntry e;
    e.processor = processor;
    e.name = name;
    e.old_text = old_text;
    e.new_text = new_text;
    e.detail = detail;
    e.origin = int(origin);
    std::lock_guard<std::mutex> lock(m_mutex);
    close_gesture_locked();
    stamp(e);
    m_writer.record(e);
}

void tcJournalRecorder::begin_undo(int64_t undone)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The open gesture is closed first, so it is not merged with the undo's changes.
    close_gesture_locked();
    m_undo_of = undone;
}

void tcJournalRecorder::end_undo()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_undo_of = 0;
}

void tcJournalRecorder::flush()
{
    {
        // The lock is released before waiting on the writer, so change callbacks on other threads
        // are not held up during the wait.
        std::lock_guard<std::mutex> lock(m_mutex);
        close_gesture_locked();
        close_unit_group_locked();
    }
    m_writer.flush();
}

void tcJournalRecorder::wake_timer()
{
    // Called under the lock from any thread: one queued start per quiet period, not one per change.
    if (m_timer_wanted.exchange(true))
        return;
    // A QTimer has to be started from its own thread, so the start is queued to the recorder's
    // thread.
    QMetaObject::invokeMethod(
        this, [this] { m_timer.start(); }, Qt::QueuedConnection);
}

void tcJournalRecorder::on_timer()
{
    // Under the lock, so a change calling wake_timer cannot find m_timer_wanted true while the
    // timer is about to stop; clearing it lets the next change queue a new start.
    std::lock_guard<std::mutex> lock(m_mutex);
    close_quiet_locked(now_ms());
    if (m_gesture.head.open || m_unit.open)
        m_timer.start();
    else
        m_timer_wanted = false;
}
