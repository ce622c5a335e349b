// The unit's side of every exchange of the catalogue, for one console connection.
#include "sim/tcUnitSession.h"

#include "base/tcLe.h"
#include "link/tcMessages.h"
#include "link/tcWire.h"
#include "sim/tcUnitLog.h"

#include <algorithm>
#include <cstring>

namespace {
// Both send_summaries and the echo in on_preset_summaries cut their lists at this count, so 20
// summaries go out as three messages of 7, 7 and 6 entries.
constexpr int kSummariesPerMsg = 7; // 8 + 7 x 160 = 1128 bytes, the most that fits below 1200
// The three parts of the version number answered to VERSION_REQ_MSG, also printed in that
// request's log line.
constexpr uint16_t kVersionMajor = 1;
constexpr uint16_t kVersionMinor = 4;
constexpr uint16_t kVersionBuild = 27;

// Pairs an id with a printable name for the log only; which ids are handled is decided by kRoutes,
// not by this table.
struct tcMessageName
{
    uint16_t id;
    const char* name;
};
// Holds every id in kRoutes plus VERSION_MSG and METER_MSG, which the unit only sends, so both
// received and sent frames log by name.
const tcMessageName kMessageNames[] = {
    {NULL_MSG, "NULL_MSG"},
    {VERSION_REQ_MSG, "VERSION_REQ_MSG"},
    {VERSION_MSG, "VERSION_MSG"},
    {CONNECT_MSG, "CONNECT_MSG"},
    {PING_MSG, "PING_MSG"},
    {METER_REQ_MSG, "METER_REQ_MSG"},
    {METER_MSG, "METER_MSG"},
    {METER_ACK_MSG, "METER_ACK_MSG"},
    {PSET_REQ_MSG, "PSET_REQ_MSG"},
    {PSET_MSG, "PSET_MSG"},
    {PSET_SUM_MSG, "PSET_SUM_MSG"},
    {PSET_RENAME_MSG, "PSET_RENAME_MSG"},
    {PSET_DELETE_MSG, "PSET_DELETE_MSG"},
    {PSET_LOCK_MSG, "PSET_LOCK_MSG"},
    {PSET_RECALL_MSG, "PSET_RECALL_MSG"},
    {GLOBALS_MSG, "GLOBALS_MSG"},
    {SETTINGS_MSG, "SETTINGS_MSG"},
    {SETTINGS_INFO_MSG, "SETTINGS_INFO_MSG"},
    {SGMAP_VERSION_MSG, "SGMAP_VERSION_MSG"},
};

// A linear search of the table; an id that is not listed gets a fixed text, so the log's %s
// arguments get a valid string for any id.
const char* message_name(uint16_t id)
{
    for (const tcMessageName& m : kMessageNames)
        if (m.id == id)
            return m.name;
    return "unknown message";
}

// The name of a slot for the log, at most 40 characters.
std::string slot_name(const tcPresetSummary& s)
{
    // strnlen stops at the end of the name field, so a name that fills the field with no
    // terminating zero still gives a proper string without reading past the field.
    return std::string(s.name, strnlen(s.name, sizeof(s.name)));
}
} // namespace

// handle() takes the first row whose id matches, so each id appears once. Only NULL_MSG,
// VERSION_REQ_MSG, CONNECT_MSG and PING_MSG pass before login. Rows with no handler (NULL_MSG,
// PING_MSG, METER_ACK_MSG) are checked and logged but do nothing. PSET_RENAME_MSG accepts frames
// one byte shorter than kPsetRenameMsgLength.
const tcUnitSession::tcRoute tcUnitSession::kRoutes[] = {
    {NULL_MSG, kFrameHeaderSize, true, nullptr},
    {VERSION_REQ_MSG, kFrameHeaderSize, true, &tcUnitSession::on_version_req},
    {CONNECT_MSG, kConnectMsgLength, true, &tcUnitSession::on_connect},
    {PING_MSG, kFrameHeaderSize, true, nullptr}, // keep-alive: nothing to do
    {METER_REQ_MSG, kMeterReqMsgLength, false, &tcUnitSession::on_meter_req},
    {METER_ACK_MSG, kFrameHeaderSize, false, nullptr},
    {PSET_REQ_MSG, kPsetReqMsgLength, false, &tcUnitSession::on_preset_req},
    {PSET_MSG, kPsetEntriesOffset, false, &tcUnitSession::on_preset_part},
    {PSET_SUM_MSG, kListEntriesOffset, false, &tcUnitSession::on_preset_summaries},
    {PSET_RENAME_MSG, kPsetRenameMsgLength - 1, false, &tcUnitSession::on_preset_rename},
    {PSET_DELETE_MSG, kPsetDeleteMsgLength, false, &tcUnitSession::on_preset_delete},
    {PSET_LOCK_MSG, kPsetLockMsgLength, false, &tcUnitSession::on_preset_lock},
    {PSET_RECALL_MSG, kPsetRecallMsgLength, false, &tcUnitSession::on_preset_recall},
    {GLOBALS_MSG, kListEntriesOffset, false, &tcUnitSession::on_globals},
    {SETTINGS_MSG, kListEntriesOffset, false, &tcUnitSession::on_settings},
    {SETTINGS_INFO_MSG, kSettingsInfoMsgLength, false, &tcUnitSession::on_settings_info},
    {SGMAP_VERSION_MSG, kSgmapVersionMsgLength, false, &tcUnitSession::on_sgmap_version},
};

// The behaviour flags are copied into the session, while state and out stay references.
tcUnitSession::tcUnitSession(tcUnitState& state, tcUnitOutput& out, const tcUnitBehaviour& behaviour)
    : m_state(state), m_out(out), m_behaviour(behaviour)
{}

// Without picture_on_connect, or with a password set, the session stays logged out, and only the
// before-login routes are served until on_connect accepts a login.
void tcUnitSession::start()
{
    if (!m_behaviour.picture_on_connect)
        return;
    // Skipping the login is only for a unit without a password; otherwise the password would protect
    // nothing (the picture even carries the password's checksum).
    if (m_state.password_checksum() != 0) {
        unit_log::line("a password is set: the picture waits for the console's login");
        return;
    }
    // This must come before send_picture: the report functions it calls send nothing while
    // m_logged_in is false.
    m_logged_in = true;
    unit_log::line("sending the picture on connect (no login)");
    send_picture();
}

void tcUnitSession::dispatch_message(const uint8_t* m)
{
    // Counted before the ended and held checks, so frames that are dropped or held back still show
    // the console as alive.
    ++m_frames_received;
    if (m_ended)
        return;
    // Once anything is held, later frames are held too, even if the answers have room again. This
    // keeps requests in arrival order, since run_held handles the buffer front to back.
    if (holding() || m_out.answers_full()) {
        // Frames are appended back to back; frame_length of each frame tells where the next one
        // starts.
        m_held.insert(m_held.end(), m, m + frame_length(m));
        return;
    }
    handle(m);
}

bool tcUnitSession::run_held()
{
    uint8_t frame[kFrameMaxLength];
    // Stops as soon as a handler fills the answers again or ends the session, leaving the rest for
    // a later call.
    while (holding() && !m_ended && !m_out.answers_full()) {
        // A copy: the handler may end the session, and nothing may move the frame under it.
        int length = frame_length(m_held.data() + m_held_at);
        std::memcpy(frame, m_held.data() + m_held_at, static_cast<size_t>(length));
        // m_held_at moves past the frame before its handler runs, so a handler that ends the
        // session or fills the answers cannot get the same frame handled twice.
        m_held_at += static_cast<size_t>(length);
        handle(frame);
    }
    // While frames remain, the handled prefix stays in m_held and m_held_at marks where to resume.
    // The buffer is emptied only when drained or ended.
    if (!holding() || m_ended) {
        m_held.clear();
        m_held_at = 0;
    }
    // Also true after end(), because the buffer was just cleared.
    return !holding();
}

// The checks run in order: known id, then minimum length, then login. A short frame is therefore
// logged as too short even before login, and an unknown id is logged with its length.
void tcUnitSession::handle(const uint8_t* m)
{
    int length = frame_length(m);
    uint16_t id = frame_id(m);
    for (const tcRoute& r : kRoutes) {
        if (r.id != id)
            continue;
        unit_log::detail("rx %s (%04X), %d bytes", message_name(id), id, length);
        if (length < r.min_length) {
            unit_log::line("%s of %d bytes is too short, ignored", message_name(id), length);
            return;
        }
        // The console gets no reply at all, not a rejection, for a guarded request sent before
        // login.
        if (!r.before_login && !m_logged_in) {
            unit_log::line("%s before login, ignored", message_name(id));
            return;
        }
        // Handlers get the frame's real length, not the route's minimum, so those that read
        // entries can bound their count by what actually arrived.
        if (r.handler)
            (this->*r.handler)(m, length);
        return;
    }
    unit_log::line("unknown message id %04X (%d bytes), ignored", id, length);
}

// Slot-changing handlers change the state first and then call this. On refusal, undo_slot_changes
// takes their slot edits back, and the caller returns without answering.
bool tcUnitSession::changes_kept()
{
    if (m_out.keep_changes())
        return true;
    // The output has logged why (once); each refused request only with --verbose.
    unit_log::detail("request refused and not answered: its change could not be written");
    // Only slot changes are taken back here; this is why callers mark slots dirty before asking.
    m_state.undo_slot_changes();
    return false;
}

void tcUnitSession::send(uint8_t* frame, int length, bool meter)
{
    if (m_ended)
        return;
    // The sync word and the length go into the first four bytes, little endian. Callers therefore
    // build only the id and the body.
    le_put16(frame, kFrameSync);
    le_put16(frame + 2, static_cast<uint16_t>(length));
    // Meter blocks are left out of the detail log, which would otherwise get a line for every
    // block.
    if (!meter)
        unit_log::detail("tx %s (%04X), %d bytes", message_name(frame_id(frame)), frame_id(frame), length);
    m_out.send_frame(frame, length, meter);
}

// ---- login, version, keep-alive, meters

void tcUnitSession::on_connect(const uint8_t* m, int)
{
    // The checksum is a password equivalent: it is compared, never logged.
    bool accepted = le_get32(m + kConnectChecksumOffset) == m_state.password_checksum();
    tcFrame reply(CONNECT_MSG);
    reply.put16(kConnectResultOffset, accepted ? kConnectAccepted : kConnectRejected);
    // Rejections are logged by the output, at most once a second (a guessing client would flood the log).
    m_out.login_checked(accepted);
    // The reply goes out either way. m_logged_in then takes the result, so a wrong login on a
    // session that was logged in logs it out again.
    send(reply.data(), kConnectReplyMinLength);
    if (accepted)
        unit_log::line("login accepted");
    m_logged_in = accepted;
    // The picture follows the CONNECT reply, so the console sees its acceptance before the data.
    if (accepted)
        send_picture();
}

void tcUnitSession::on_version_req(const uint8_t*, int)
{
    tcFrame f(VERSION_MSG);
    f.put16(kVersionMajorOffset, kVersionMajor);
    f.put16(kVersionMinorOffset, kVersionMinor);
    f.put16(kVersionBuildOffset, kVersionBuild);
    // strncpy fills the rest of each text field with zeros up to kVersionTextSize.
    std::strncpy(reinterpret_cast<char*>(f.data() + kVersionText1Offset), "Sondrel 8x stand-in unit",
                 kVersionTextSize);
    std::strncpy(reinterpret_cast<char*>(f.data() + kVersionText2Offset), "SIM-0001", kVersionTextSize);
    std::strncpy(reinterpret_cast<char*>(f.data() + kVersionText3Offset), "DSP firmware 3.2 (simulated)",
                 kVersionTextSize);
    send(f.data(), kVersionRecordSize);
    unit_log::line("version asked: %d.%d.%d", kVersionMajor, kVersionMinor, kVersionBuild);
}

void tcUnitSession::on_meter_req(const uint8_t* m, int)
{
    // Only the first request is logged; later ones leave streaming on without a log line.
    if (!m_meters_on)
        unit_log::line("meters asked (sequence %d): streaming 10 blocks a second", m[kMeterSeqOffset]);
    m_meters_on = true;
}

void tcUnitSession::send_meter_block(double t)
{
    tcFrame f(METER_MSG);
    // The block depends on both the unit's state and t, so the generator can vary the readings
    // over time.
    m_meters.make_block(m_state, t, f.data() + kMeterBlockOffset);
    send(f.data(), kMeterMsgLength, true);
}

// ---- presets

void tcUnitSession::send_preset(int slot)
{
    // Every slot goes out as the same number of PSET_MSG parts, numbered 1 to parts.
    int parts = preset_part_count();
    for (int part = 1; part <= parts; ++part) {
        tcFrame f(PSET_MSG);
        int length = build_preset_part(f, static_cast<uint8_t>(slot), m_state.slot_set(slot), part, parts);
        send(f.data(), length);
    }
}

void tcUnitSession::on_preset_req(const uint8_t* m, int)
{
    // Slots are zero based on the wire and one based in the log. A byte cannot be negative, so
    // only the upper bound needs checking.
    int slot = m[kPsetReqSlotOffset];
    if (slot >= kUnitSlots) {
        unit_log::line("preset read of slot %d ignored (no such slot)", slot + 1);
        return;
    }
    // With silent_presets the console gets no answer at all, not an empty one.
    if (m_behaviour.silent_presets) {
        unit_log::line("preset read of slot %d not answered (--silent-presets)", slot + 1);
        return;
    }
    unit_log::line("preset read: slot %d \"%s\"", slot + 1,
                   slot_name(*m_state.directory().row(slot)).c_str());
    send_preset(slot);
}

void tcUnitSession::on_preset_part(const uint8_t* m, int length)
{
    int slot = m[kPsetSlotOffset];
    int part = m[kPsetPartOffset];
    int parts = m[kPsetPartsOffset];
    // The count byte is capped at kEntriesPerMsg and then by the whole entries that entries_within
    // finds in the frame's length, so a count larger than what arrived reads nothing past the
    // frame.
    int count = entries_within(length, kPsetEntriesOffset, kParamEntrySize,
                               std::min<int>(m[kPsetCountOffset], kEntriesPerMsg));
    if (slot >= kUnitSlots) {
        unit_log::line("preset part for slot %d ignored (no such slot)", slot + 1);
        return;
    }
    // A first part, or a part for another slot, starts a new preset from the slot's present values, so
    // a preset that sends only some parameters keeps the others.
    if (part <= 1 || slot != m_incoming_slot || !m_incoming) {
        // Part 0 is treated like part 1 here. A part for a different slot throws away whatever was
        // collected for the previous one.
        m_incoming = std::make_unique<SETTINGS>();
        m_incoming->assign_from(m_state.slot_set(slot));
        m_incoming_slot = slot;
    }
    // With parts 3, part 1 leaves this false and part 3 sets it. A frame declaring parts 0 is
    // complete after its first part.
    m_incoming_complete = part >= parts;
    const uint8_t* e = m + kPsetEntriesOffset;
    for (int i = 0; i < count; ++i, e += kParamEntrySize) {
        uint16_t id = le_get16(e);
        // Values go only into m_incoming; the slot itself is untouched until on_preset_summaries
        // takes them.
        apply_wire_value(*m_incoming, id, param_type(id), le_get32(e + 4), kSourceUnit);
    }
    unit_log::line("preset store: slot %d part %d of %d, %d values", slot + 1, part, parts, count);
}

void tcUnitSession::on_preset_summaries(const uint8_t* m, int length)
{
    int count = entries_within(length, kListEntriesOffset, kSummaryEntrySize, m[kListCountOffset]);
    tcFrame echo(PSET_SUM_MSG);
    int echoed = 0;
    // The echo goes out in messages of up to seven, each only once the journal took its stores.
    auto answer = [&]() {
        bool kept = changes_kept();
        for (int k = 0; kept && k < echoed; ++k) {
            const tcPresetSummary& row =
                *m_state.directory().row(echo[kListEntriesOffset + k * kSummaryEntrySize]);
            unit_log::line("preset summary: slot %d \"%s\" stored (lock %d)",
                           echo[kListEntriesOffset + k * kSummaryEntrySize] + 1, slot_name(row).c_str(),
                           row.lock);
        }
        if (kept) {
            echo[kListCountOffset] = static_cast<uint8_t>(echoed);
            send(echo.data(), kListEntriesOffset + echoed * kSummaryEntrySize);
        }
        echo.start(PSET_SUM_MSG);
        echoed = 0;
        return kept;
    };
    for (int i = 0; i < count; ++i) {
        const uint8_t* entry = m + kListEntriesOffset + i * kSummaryEntrySize;
        int slot = entry[kSumSlot];
        tcPresetSummary s;
        summary_from_wire(entry, s);
        // Rejected entries neither store nor take an echo position.
        if (slot >= kUnitSlots) {
            unit_log::line("preset summary for slot %d ignored (no such slot)", slot + 1);
            continue;
        }
        // The full batch is flushed before the eighth store. With 10 entries, the first 7 are
        // journalled and echoed, then the last 3 at the end. After a refusal, no later entry is
        // applied.
        if (echoed == kSummariesPerMsg && !answer())
            return;
        // The collected preset lands only with a summary for the same slot after its last part. A
        // summary for another slot leaves it waiting.
        if (m_incoming && m_incoming_complete && slot == m_incoming_slot) {
            m_state.slot_set(slot).assign_from(*m_incoming);
            m_incoming.reset();
            m_incoming_slot = -1;
        }
        tcPresetSummary& row = *m_state.directory().row(slot);
        row = s;
        // The console's row replaces the directory row, and then the unit's checksum fields are
        // recomputed from the slot's values, overwriting whatever the console sent in them.
        tcUnitState::unit_checksum(m_state.slot_set(slot), row.crc_unit, row.num_unit);
        m_state.mark_slot_dirty(slot);
        summary_to_wire(row, static_cast<uint8_t>(slot),
                        echo.data() + kListEntriesOffset + echoed * kSummaryEntrySize);
        ++echoed;
    }
    // The last partial batch; its result is not needed because nothing follows.
    if (echoed > 0)
        answer();
}

void tcUnitSession::on_preset_rename(const uint8_t* m, int)
{
    int slot = m[kRenameSlotOffset];
    if (slot >= kUnitSlots) {
        unit_log::line("preset rename of slot %d ignored (no such slot)", slot + 1);
        return;
    }
    // One extra zeroed byte keeps the name terminated even when the wire field is full.
    char name[kSumNameSize + 1] = {};
    std::memcpy(name, m + kRenameNameOffset, kSumNameSize);
    m_state.directory().set_name(slot, name);
    m_state.mark_slot_dirty(slot);
    // The name and the dirty mark are already in place; a refusal reverts them through
    // changes_kept.
    if (!changes_kept())
        return;
    unit_log::line("preset rename: slot %d is now \"%s\"", slot + 1, name);
    // The answer is the slot's directory row as now stored, not an echo of the request.
    send_summary(slot);
}

void tcUnitSession::on_preset_delete(const uint8_t* m, int)
{
    int first = le_get16(m + kDeleteFirstOffset);
    int count = le_get16(m + kDeleteCountOffset);
    // Both values are 16 bits. A range that runs past the last slot is cut: first = kUnitSlots - 2
    // with count 5 clears 2 slots.
    if (first >= kUnitSlots || count == 0) {
        unit_log::line("preset delete of %d slots from %d ignored", count, first + 1);
        return;
    }
    count = std::min(count, kUnitSlots - first);
    m_state.directory().clear(first, count);
    for (int slot = first; slot < first + count; ++slot) {
        // Each cleared slot's values are reset as well as its directory row.
        m_state.slot_set(slot).reset_all(0);
        m_state.mark_slot_dirty(slot);
    }
    if (!changes_kept())
        return;
    unit_log::line("preset delete: slots %d to %d", first + 1, first + count);
    send_summaries(first, count);
}

void tcUnitSession::on_preset_lock(const uint8_t* m, int)
{
    int slot = m[kLockSlotOffset];
    if (slot >= kUnitSlots) {
        unit_log::line("preset lock of slot %d ignored (no such slot)", slot + 1);
        return;
    }
    // The lock byte is stored as sent.
    m_state.directory().set_lock(slot, m[kLockStateOffset]);
    m_state.mark_slot_dirty(slot);
    if (!changes_kept())
        return;
    unit_log::line("preset lock: slot %d lock state %d", slot + 1, m[kLockStateOffset]);
    send_summary(slot);
}

void tcUnitSession::on_preset_recall(const uint8_t* m, int)
{
    int slot = le_get16(m + kRecallSlotOffset);
    int processor = le_get16(m + kRecallProcOffset);
    // A refused recall sends nothing to the console.
    if (m_state.recall(processor, slot) != 0) {
        unit_log::line("preset recall of slot %d into processor %d refused (no such processor or empty slot)",
                       slot + 1, processor);
        return;
    }
    // The processor runs the preset now whatever the disk says, so the console is told in any case; the
    // journal keeps it when it can.
    m_out.keep_changes();
    unit_log::line("preset recall: slot %d \"%s\" into processor %c", slot + 1,
                   slot_name(m_state.loaded(processor)).c_str(), processor_letter(processor));
    // The settings and the info are both sent, so the console's view of the processor follows the
    // recall.
    report_all_settings(processor);
    report_settings_info(processor);
}

void tcUnitSession::send_summary(int slot)
{
    send_summaries(slot, 1);
}

void tcUnitSession::send_summaries(int first, int count)
{
    // A range past the last slot is cut, and count 0 sends nothing. Otherwise one message goes out
    // per started group of 7 slots.
    int end = std::min(first + count, kUnitSlots);
    for (int slot = first; slot < end;) {
        tcFrame f(PSET_SUM_MSG);
        int n = 0;
        for (; n < kSummariesPerMsg && slot < end; ++n, ++slot)
            summary_to_wire(*m_state.directory().row(slot), static_cast<uint8_t>(slot),
                            f.data() + kListEntriesOffset + n * kSummaryEntrySize);
        f[kListCountOffset] = static_cast<uint8_t>(n);
        send(f.data(), kListEntriesOffset + n * kSummaryEntrySize);
    }
}

// ---- processors and globals

void tcUnitSession::report_all_settings(int processor)
{
    uint16_t ids[kProcessorParamCount];
    int n = 0;
    // Collects ids in the parameter order, capped at the array's size.
    for (uint16_t id = first_param(); id != kParamEnd && n < kProcessorParamCount; id = next_param(id))
        ids[n++] = id;
    report_settings(processor, ids, n);
}

void tcUnitSession::report_settings(int processor, const uint16_t* ids, int count)
{
    // Silent when not logged in or when the processor is out of range, so callers reporting
    // changes at the unit need no checks of their own.
    if (!m_logged_in || processor < 0 || processor >= kUnitProcessors)
        return;
    const SETTINGS& set = m_state.processor(processor);
    for (int done = 0; done < count;) {
        tcFrame f(SETTINGS_MSG);
        f[kListProcOffset] = static_cast<uint8_t>(processor);
        int n = 0;
        // Untyped ids are skipped without using an entry position, but done still moves past them.
        for (; n < kEntriesPerMsg && done < count; ++done) {
            uint8_t type = param_type(ids[done]);
            if (type == kNoParamType)
                continue;
            put_param_entry(f.data(), kListEntriesOffset, n++, ids[done], wire_value(set, ids[done], type));
        }
        // n is 0 only when done has reached count, so this avoids sending an empty message.
        if (n == 0)
            break;
        f[kListCountOffset] = static_cast<uint8_t>(n);
        send(f.data(), kListEntriesOffset + n * kParamEntrySize);
    }
}

void tcUnitSession::report_settings_info(int processor)
{
    if (!m_logged_in || processor < 0 || processor >= kUnitProcessors)
        return;
    tcFrame f(SETTINGS_INFO_MSG);
    int length = build_settings_info(f, static_cast<uint8_t>(processor), m_state.loaded(processor));
    send(f.data(), length);
}

void tcUnitSession::report_globals()
{
    if (!m_logged_in)
        return;
    tcFrame f(GLOBALS_MSG);
    int n = 0;
    // Every global goes into this single GLOBALS_MSG.
    for (uint16_t id = first_global_param(); id != kParamEnd; id = next_global_param(id), ++n)
        put_param_entry(f.data(), kListEntriesOffset, n, id,
                        wire_value(m_state.globals(), id, global_param_type(id)));
    f[kListCountOffset] = static_cast<uint8_t>(n);
    send(f.data(), kListEntriesOffset + n * kParamEntrySize);
}

// The order is summaries, then every processor's settings, then every processor's info, then
// globals.
void tcUnitSession::send_picture()
{
    // A unit without presets sends no summary list: the console then offers its factory presets.
    if (m_state.used_slots() > 0)
        send_summaries(0, kUnitSlots);
    for (int p = 0; p < kUnitProcessors; ++p)
        report_all_settings(p);
    for (int p = 0; p < kUnitProcessors; ++p)
        report_settings_info(p);
    report_globals();
    unit_log::line("picture sent: %d presets, %d processors, globals", m_state.used_slots(), kUnitProcessors);
}

void tcUnitSession::on_globals(const uint8_t* m, int length)
{
    int count = entries_within(length, kListEntriesOffset, kParamEntrySize, m[kListCountOffset]);
    const uint8_t* e = m + kListEntriesOffset;
    int changed = 0;
    for (int i = 0; i < count; ++i, e += kParamEntrySize) {
        uint16_t id = le_get16(e);
        // A positive result means the value changed. Unchanged entries count in the total but do
        // not mark the state dirty. No reply is sent for globals.
        int r = apply_wire_value(m_state.globals(), id, global_param_type(id), le_get32(e + 4), kSourceUnit);
        if (r > 0) {
            ++changed;
            // The password's checksum is never logged, only that it changed.
            if (id == kIdRemotePw)
                unit_log::line("login password changed");
            else
                unit_log::line("global %04X is now %s", id, m_state.globals().current_text(id).c_str());
        }
    }
    if (changed)
        m_state.mark_dirty();
    unit_log::line("globals: %d entries, %d changed", count, changed);
}

void tcUnitSession::on_settings(const uint8_t* m, int length)
{
    int processor = m[kListProcOffset];
    if (processor >= kUnitProcessors) {
        unit_log::line("settings for processor index %d ignored (no such processor)", processor);
        return;
    }
    int count = entries_within(length, kListEntriesOffset, kParamEntrySize, m[kListCountOffset]);
    SETTINGS& set = m_state.processor(processor);
    const uint8_t* e = m + kListEntriesOffset;
    int changed = 0;
    for (int i = 0; i < count; ++i, e += kParamEntrySize) {
        uint16_t id = le_get16(e);
        // Same change rule as for globals. The console gets no reply, and each change is logged
        // only in detail.
        if (apply_wire_value(set, id, param_type(id), le_get32(e + 4), kSourceUnit) > 0) {
            ++changed;
            unit_log::detail("processor %c: %s = %s", processor_letter(processor), set.name_text(id).c_str(),
                             set.current_text(id).c_str());
        }
    }
    if (changed)
        m_state.mark_dirty();
    unit_log::line("settings for processor %c: %d entries, %d changed", processor_letter(processor), count,
                   changed);
}

void tcUnitSession::on_settings_info(const uint8_t* m, int)
{
    int processor = m[kInfoProcOffset];
    if (processor >= kUnitProcessors) {
        unit_log::line("settings info for processor index %d ignored (no such processor)", processor);
        return;
    }
    tcPresetSummary s;
    summary_from_wire(m + kInfoEntryOffset, s);
    // The processor's loaded summary becomes whatever the console sent, and the state is marked
    // dirty even if nothing differs.
    m_state.loaded(processor) = s;
    m_state.mark_dirty();
    unit_log::line("settings info for processor %c: \"%s\"", processor_letter(processor),
                   slot_name(s).c_str());
}

void tcUnitSession::on_sgmap_version(const uint8_t* m, int)
{
    // The 16 bits are read as signed, so 0xFFFF is recorded as -1.
    int16_t version = static_cast<int16_t>(le_get16(m + kSgmapVersionOffset));
    m_state.set_map_version(version);
    m_state.mark_dirty();
    unit_log::line("map version recorded: %d", version);
}
