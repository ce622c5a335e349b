// tcApIface: senders build whole frames and hand each to send_data; handlers decode on the receive thread,
// write the application's tables and emit the hub's signals.
#include "link/tcApIface.h"

#include "base/tcLog.h"
#include "link/tcLinkHub.h"
#include "link/tcMeterBuffer.h"
#include "link/tcPresetTransfer.h"
#include "link/tcVersionRecord.h"
#include "link/tcWire.h"
#include "model/tcGlobals.h"
#include "model/tcLiveSettings.h"
#include "model/tcLiveSettingsDirty.h"
#include "model/tcPresetDirectory.h"
#include "model/tcSettings.h"

#include <QDebug>

#include <cstring>

namespace {
// Builds the transport's callbacks so that they point at this link's own static functions, with
// the link as user pointer. The application's callbacks are kept apart in m_app. Only the pointer
// is stored here, during base construction; nothing calls through it until start_thread runs in
// the constructor body.
tcQTcpCallbacks link_callbacks(tcApIface* self, void (*rx)(void*, const uint8_t*, int),
                               void (*st)(void*, int))
{
    tcQTcpCallbacks c;
    c.user = self;
    c.on_receive = rx;
    c.on_status = st;
    return c;
}

// Applies `claimed` parameter entries starting at `offset`, bounded by the received length.
template <typename TypeOf>
void apply_list(tcParamSet& set, const uint8_t* m, int length, int offset, int claimed, int source,
                TypeOf type_of)
{
    // Each entry is kParamEntrySize bytes: a little-endian 16-bit id at its start and a
    // little-endian 32-bit value at byte 4.
    const int n = entries_within(length, offset, kParamEntrySize, claimed);
    for (int i = 0; i < n; ++i) {
        const uint8_t* e = m + offset + i * kParamEntrySize;
        const uint16_t id = le_get16(e);
        // type_of chooses the table: param_type for processor settings and presets,
        // global_param_type for globals.
        const uint8_t type = type_of(id);
        if (type == kNoParamType)
            continue; // an id the table does not know is skipped
        apply_wire_value(set, id, type, le_get32(e + 4), source);
    }
}
} // namespace

// The transport gets the link's callbacks. m_app keeps the application's, which status_callback
// calls in turn.
tcApIface::tcApIface(const char* ip_text, uint16_t port, const tcQTcpCallbacks& callbacks,
                     const tcLinkContext& context)
    : tcQTcpClient(ip_text, port, link_callbacks(this, receive_callback, status_callback), false),
      m_app(callbacks), m_context(context)
{
    // Only now is the whole object, state machine included, ready for the receive thread.
    start_thread();
}

tcApIface::~tcApIface()
{
    // The thread must end while the handlers' object is still whole.
    stop_thread();
}

bool tcApIface::try_connect()
{
    return tcQTcpClient::try_connect();
}

void tcApIface::receive_callback(void* self, const uint8_t* bytes, int count)
{
    // exchange reads and clears the flag in one step. A status that arrives after this point sets
    // it again, and it is applied before the following chunk, never in the middle of feed.
    auto* link = static_cast<tcApIface*>(self);
    if (link->m_reset_pending.exchange(false))
        link->reset();
    link->feed(bytes, count);
}

void tcApIface::status_callback(void* self, int status)
{
    auto* link = static_cast<tcApIface*>(self);
    // Every connect and disconnect starts the state machine afresh, so a partial frame of one
    // connection never joins bytes of the next. Applied before the next chunk is fed.
    link->m_reset_pending.store(true);
    // Only a state other than connected or connecting counts as down. Connecting still resets the
    // state machine above but wakes no transfer.
    if (status != TCP_STATUS_CONNECTED && status != TCP_STATUS_CONNECTING) {
        // A transfer waiting on this link looks again and sees it down.
        if (link->m_context.grabber)
            link->m_context.grabber->wake();
        if (link->m_context.pusher)
            link->m_context.pusher->wake();
    }
    // The application hears the status after the link has reset itself and woken any waiting
    // transfer.
    if (link->m_app.on_status)
        link->m_app.on_status(link->m_app.user, status);
    if (link->m_context.hub)
        emit link->m_context.hub->sig_link_status(status);
}

// ---- dispatch

void tcApIface::dispatch_message(const uint8_t* m)
{
    using Handler = void (tcApIface::*)(const uint8_t*, int);
    struct Route
    {
        uint16_t id;
        Handler handler;
    };
    // Linear search over a fixed table. NULL_MSG and PING_MSG have no handler, so they are taken
    // quietly and not logged as unknown. If an id appeared twice, only its first row would be
    // used.
    static const Route kRoutes[] = {
        {NULL_MSG, nullptr},
        {PING_MSG, nullptr},
        {CONNECT_MSG, &tcApIface::on_connect_reply},
        {VERSION_MSG, &tcApIface::on_version},
        {METER_MSG, &tcApIface::on_meter_data},
        {PSET_MSG, &tcApIface::on_preset_data},
        {PSET_SUM_MSG, &tcApIface::on_preset_summaries},
        {PSET_RENAME_MSG, &tcApIface::on_preset_rename},
        {PSET_DELETE_MSG, &tcApIface::on_preset_delete},
        {PSET_LOCK_MSG, &tcApIface::on_preset_lock},
        {GLOBALS_MSG, &tcApIface::on_globals},
        {SETTINGS_MSG, &tcApIface::on_settings},
        {SETTINGS_INFO_MSG, &tcApIface::on_settings_info},
        {SGMAP_VERSION_MSG, &tcApIface::on_sgmap_version},
    };
    // The receive machine wrote sync and length into the header, so id and length come from this
    // buffer. The length lies within the frame limits checked there.
    const uint16_t id = frame_id(m);
    const int length = frame_length(m);
    for (const Route& r : kRoutes) {
        if (r.id == id) {
            if (r.handler)
                (this->*r.handler)(m, length);
            return;
        }
    }
    log_unknown(id);
}

// A stream of unknown ids (a newer unit, a garbled stream) writes at most one line a second, the next one
// counting those left out.
void tcApIface::log_unknown(uint16_t id)
{
    const auto now = std::chrono::steady_clock::now();
    // Example: unknown ids at 0, 0.3, 0.6 and 1.2 s. The first is logged. The next two only raise
    // m_unknown_left_out to 2. The one at 1.2 s logs "(2 more unknown before it)" and sets the
    // count back to 0.
    if (now < m_unknown_quiet_until) {
        ++m_unknown_left_out;
        return;
    }
    m_unknown_quiet_until = now + std::chrono::seconds(1);
    if (m_unknown_left_out == 0)
        tc_log(kLogError, this, "RX UNKNOWN MSGID: %04X\n", id);
    else
        tc_log(kLogError, this, "RX UNKNOWN MSGID: %04X (%d more unknown before it)\n", id,
               m_unknown_left_out);
    m_unknown_left_out = 0;
}

// ---- handlers

void tcApIface::on_connect_reply(const uint8_t* m, int length)
{
    // A result other than accepted or rejected raises no signal.
    if (length < kConnectReplyMinLength || !m_context.hub)
        return;
    const uint16_t result = le_get16(m + kConnectResultOffset);
    if (result == kConnectAccepted)
        emit m_context.hub->sig_connect_accepted();
    else if (result == kConnectRejected)
        emit m_context.hub->sig_connect_rejected();
}

void tcApIface::on_version(const uint8_t* m, int length)
{
    if (m_context.version)
        m_context.version->set_from_message(m, length);
    if (m_context.hub)
        emit m_context.hub->sig_recv_version();
}

void tcApIface::on_meter_data(const uint8_t* m, int length)
{
    // Every meter message is acknowledged, whatever it holds: the unit paces its stream by the answers.
    tcFrame ack(METER_ACK_MSG);
    // The acknowledgement is sent from the receive thread before any check, so a short or
    // malformed meter message is still answered.
    send_data(ack.data(), ack.finish(kPlainMsgLength));
    if (length < kMeterBlockOffset + kMeterBlockSize || !m_context.meters)
        return;
    const uint8_t* block = m + kMeterBlockOffset;
    // A block with the wrong tag or version is dropped without a word; the acknowledgement has
    // already gone.
    if (std::memcmp(block, kMeterTag, kMeterTagSize) != 0 || block[kMeterVersionOffset] != kMeterVersion)
        return;
    m_context.meters->store(block);
}

void tcApIface::on_preset_data(const uint8_t* m, int length)
{
    tc_log(kLogDebug, this, "RX MSGID: %04X  pset\n", frame_id(m));
    tcPresetGrabber* grabber = m_context.grabber;
    if (length < kPsetEntriesOffset || !grabber)
        return;
    const uint8_t slot = m[kPsetSlotOffset];
    // kNoSlot means the grabber is waiting for nothing, so no slot number can match.
    if (grabber->awaited() == tcTransferWait::kNoSlot || grabber->awaited() != slot)
        return; // a preset nobody asked for
    // The count byte is clamped to one message's worth first; apply_list then bounds it by the
    // received length as well.
    int claimed = m[kPsetCountOffset];
    if (claimed > kEntriesPerMsg)
        claimed = kEntriesPerMsg;
    apply_list(grabber->settings(), m, length, kPsetEntriesOffset, claimed, kSourcePresetFetch, param_type);
    // The part that carries the last part number completes the grab. Any earlier part only marks
    // progress, so the grab does not give up while parts are still arriving.
    if (m[kPsetPartOffset] == m[kPsetPartsOffset])
        grabber->complete();
    else
        grabber->note_progress();
}

void tcApIface::on_preset_summaries(const uint8_t* m, int length)
{
    tc_log(kLogDebug, this, "RX MSGID: %04X  pset sum\n", frame_id(m));
    if (length < kListEntriesOffset)
        return;
    const int n = entries_within(length, kListEntriesOffset, kSummaryEntrySize, m[kListCountOffset]);
    for (int i = 0; i < n; ++i) {
        const uint8_t* e = m + kListEntriesOffset + i * kSummaryEntrySize;
        const uint8_t slot = e[kSumSlot];
        // A slot outside the directory is skipped before row(slot) is indexed, and it can complete
        // no push.
        if (slot >= kPresetSlots)
            continue;
        if (m_context.directory)
            summary_from_wire(e, *m_context.directory->row(slot));
        // Raised after the row is in place: the pusher's caller reads it.
        if (m_context.pusher && m_context.pusher->awaited() == slot)
            m_context.pusher->complete();
    }
    if (m_context.hub)
        emit m_context.hub->sig_summary_changed();
    // Any summary list, even one with no entries, clears the flag. A settings info that follows
    // then raises no factory-preset prompt.
    m_factory_prompt_pending.store(false);
}

void tcApIface::on_preset_rename(const uint8_t* m, int length)
{
    tc_log(kLogDebug, this, "RX MSGID: %04X  pset rename\n", frame_id(m));
    if (length < kRenameNameOffset + kSumNameSize || !m_context.directory)
        return;
    const uint8_t slot = m[kRenameSlotOffset];
    if (slot >= kPresetSlots)
        return;
    // One byte larger and zero-filled, so a name that fills all kSumNameSize bytes still ends in a
    // terminator.
    char name[kSumNameSize + 1] = {};
    std::memcpy(name, m + kRenameNameOffset, kSumNameSize);
    m_context.directory->set_name(slot, name);
}

void tcApIface::on_preset_delete(const uint8_t* m, int length)
{
    tc_log(kLogDebug, this, "RX MSGID: %04X  pset delete\n", frame_id(m));
    if (length < kPsetDeleteMsgLength || !m_context.directory)
        return;
    const int first = le_get16(m + kDeleteFirstOffset);
    const int count = le_get16(m + kDeleteCountOffset);
    // A first slot outside the directory makes the whole message be ignored.
    if (first < kPresetSlots)
        m_context.directory->clear(first, count);
}

void tcApIface::on_preset_lock(const uint8_t* m, int length)
{
    if (length < kPsetLockMsgLength || !m_context.directory)
        return;
    const uint8_t slot = m[kLockSlotOffset];
    if (slot < kPresetSlots)
        m_context.directory->set_lock(slot, m[kLockStateOffset]);
}

void tcApIface::on_globals(const uint8_t* m, int length)
{
    if (length < kListEntriesOffset || !m_context.globals)
        return;
    apply_list(*m_context.globals, m, length, kListEntriesOffset, m[kListCountOffset], kSourceUnit,
               global_param_type);
}

void tcApIface::on_settings(const uint8_t* m, int length)
{
    tc_log(kLogDebug, this, "RX MSGID: %04X  settings\n", frame_id(m));
    if (length < kListEntriesOffset || !m_context.live)
        return;
    SETTINGS* set = m_context.live->set(m[kListProcOffset]);
    if (!set)
        return; // processor index not below the number of processors
    apply_list(*set, m, length, kListEntriesOffset, m[kListCountOffset], kSourceUnit, param_type);
}

void tcApIface::on_settings_info(const uint8_t* m, int length)
{
    tc_log(kLogDebug, this, "RX MSGID: %04X  settings info\n", frame_id(m));
    if (length < kInfoEntryOffset + kSummaryEntrySize)
        return;
    // Settings info before any preset list on this link: the unit holds no presets.
    if (m_factory_prompt_pending.exchange(false) && m_context.hub)
        emit m_context.hub->sig_install_factory_presets();
    if (!m_context.live)
        return;
    const int processor = m[kInfoProcOffset];
    tcPresetSummary summary;
    summary_from_wire(m + kInfoEntryOffset, summary);
    // The signals are raised only when update_summary answers 0.
    if (m_context.live->update_summary(processor, summary) == 0 && m_context.hub) {
        emit m_context.hub->sig_crc_check();
        // The flag travels as its 16-bit pattern: a factory preset gives 0xFFFF.
        emit m_context.hub->sig_sgmap_version_update(processor, static_cast<uint16_t>(summary.sg_flag));
    }
}

void tcApIface::on_sgmap_version(const uint8_t* m, int length)
{
    if (length < kSgmapVersionMsgLength)
        return;
    const uint16_t version = le_get16(m + kSgmapVersionOffset);
    tc_log(kLogProgress, this, "RX  SGMAP_VERSION_MSG  %04X", version);
    qDebug("RX  SGMAP_VERSION_MSG  %04X", version);
    if (m_context.live && m_context.live->count() > 0) {
        // The GUI thread copies live summaries under the parameter lock; write under it too.
        tcMutexLocker hold(tcSettings::param_lock());
        // Only processor 0's summary takes the version. The cast keeps the 16-bit pattern, so
        // 0xFFFF is stored as -1 and on_settings_info later emits it back as 0xFFFF.
        m_context.live->summary(0)->sg_flag = static_cast<int16_t>(version);
    }
}

// ---- senders

int tcApIface::send_message(tcFrame& frame, int length)
{
    // A length below kFrameMinLength, or at or above kSendLimit, answers -1 and nothing is sent.
    if (length < kFrameMinLength || length >= kSendLimit)
        return -1;
    return send_data(frame.data(), frame.finish(length));
}

int tcApIface::request_version()
{
    tcFrame f(VERSION_REQ_MSG);
    return send_message(f, kPlainMsgLength);
}

int tcApIface::send_connect(uint32_t checksum)
{
    tcFrame f(CONNECT_MSG);
    return send_message(f, build_connect(f, checksum));
}

int tcApIface::request_meters(uint8_t sequence)
{
    tcFrame f(METER_REQ_MSG);
    // The builder fills the body and answers the frame's length, which send_message then checks.
    return send_message(f, build_meter_request(f, sequence));
}

int tcApIface::send_ping()
{
    tcFrame f(PING_MSG);
    return send_message(f, kPlainMsgLength);
}

int tcApIface::request_preset(uint8_t n)
{
    tcFrame f(PSET_REQ_MSG);
    // Sent through send_data directly, so no length check from send_message applies; the same
    // holds for the other preset senders below.
    return send_data(f.data(), build_preset_request(f, n));
}

int tcApIface::send_preset(uint8_t n, const tcSettings& settings)
{
    tcFrame f(PSET_MSG);
    // Every part is built in the same frame, numbered 1 to parts. They are all sent even if one of
    // them fails, and only the answer for the last part is returned.
    const int parts = preset_part_count();
    int result = 0;
    for (int part = 1; part <= parts; ++part)
        result = send_data(f.data(), build_preset_part(f, n, settings, part, parts));
    return result;
}

int tcApIface::send_preset_summary(uint8_t n, const tcPresetSummary& summary)
{
    // Slots outside the directory answer 0 without sending.
    if (n >= kPresetSlots)
        return 0;
    tcFrame f(PSET_SUM_MSG);
    return send_data(f.data(), build_preset_summary(f, n, summary));
}

int tcApIface::send_preset_rename(uint8_t n, const char* name)
{
    tcFrame f(PSET_RENAME_MSG);
    // A null name goes out as an empty name.
    return send_data(f.data(), build_preset_rename(f, n, name ? name : ""));
}

int tcApIface::send_preset_delete(uint16_t first, uint16_t count)
{
    tcFrame f(PSET_DELETE_MSG);
    return send_data(f.data(), build_preset_delete(f, first, count));
}

int tcApIface::send_preset_lock(uint8_t n, uint8_t state)
{
    tcFrame f(PSET_LOCK_MSG);
    return send_data(f.data(), build_preset_lock(f, n, state));
}

int tcApIface::send_preset_recall(uint16_t processor, uint16_t n)
{
    // Told first: the unit's answer may be applied on the receive thread before send_data returns.
    if (m_context.hub)
        emit m_context.hub->sig_preset_recall_sent(processor, n);
    tcFrame f(PSET_RECALL_MSG);
    return send_data(f.data(), build_preset_recall(f, n, processor));
}

int tcApIface::send_globals(tcGlobalsDirty& tracker)
{
    if (!m_context.globals)
        return 0;
    tcFrame f(GLOBALS_MSG);
    int n = 0;
    int result = 0;
    // take answers whether the id was marked and clears the mark. Ids with no mark are not sent.
    for (uint16_t id = first_global_param(); id != kParamEnd; id = next_global_param(id)) {
        // The mark is down before the value is read: a change arriving now is sent by the next pass.
        if (!tracker.take(id))
            continue;
        put_param_entry(f.data(), kListEntriesOffset, n++, id,
                        wire_value(*m_context.globals, id, global_param_type(id)));
        // A full frame goes out at the fixed kGlobalsMsgLength and the frame starts again. For
        // example, 2·kEntriesPerMsg + 3 marked ids give two full frames here and a last one of 3
        // entries below.
        if (n == kEntriesPerMsg) {
            f[kListCountOffset] = static_cast<uint8_t>(n);
            result = send_data(f.data(), f.finish(kGlobalsMsgLength));
            f.start(GLOBALS_MSG);
            n = 0;
        }
    }
    if (n > 0) {
        f[kListCountOffset] = static_cast<uint8_t>(n);
        // The last frame of globals is sent at its exact length, the header plus n entries, and
        // passes send_message's check.
        result = send_message(f, kListEntriesOffset + kParamEntrySize * n);
    }
    return result;
}

int tcApIface::send_settings(int processor)
{
    // With no live settings or no marks, nothing is taken, so the marks stay set for a later pass.
    SETTINGS* set = m_context.live ? m_context.live->set(processor) : nullptr;
    tcLiveSettingsDirty* marks = m_context.map_dirty;
    if (!set || !marks)
        return 0;
    tcFrame f(SETTINGS_MSG);
    f[kListProcOffset] = static_cast<uint8_t>(processor);
    int n = 0;
    int result = 0;
    for (int i = 0; i < param_count(); ++i) {
        const uint16_t id = kProcessorParams[i].id;
        // The mark is down before the value is read: a change arriving now is sent by the next pass.
        if (!marks->take(processor, id))
            continue;
        put_param_entry(f.data(), kListEntriesOffset, n++, id, wire_value(*set, id, param_type(id)));
        if (n == kEntriesPerMsg) {
            f[kListCountOffset] = static_cast<uint8_t>(n);
            result = send_data(f.data(), f.finish(kSettingsMsgLength));
            f.start(SETTINGS_MSG);
            f[kListProcOffset] = static_cast<uint8_t>(processor);
            n = 0;
        }
    }
    if (n > 0) {
        f[kListCountOffset] = static_cast<uint8_t>(n);
        // Unlike globals, a part-filled settings frame still goes out at the full
        // kSettingsMsgLength. Its count byte tells the unit how many entries apply.
        result = send_data(f.data(), f.finish(kSettingsMsgLength));
    }
    return result;
}

int tcApIface::send_settings_info(uint8_t processor, const tcPresetSummary& summary)
{
    tcFrame f(SETTINGS_INFO_MSG);
    return send_data(f.data(), build_settings_info(f, processor, summary));
}

int tcApIface::send_sgmap_version(uint16_t version)
{
    // Logged on the GUI thread, which is where the senders run; on_sgmap_version logs the matching
    // receive.
    qDebug("TX  SGMAP_VERSION_MSG  %04X", version);
    tcFrame f(SGMAP_VERSION_MSG);
    return send_data(f.data(), build_sgmap_version(f, version));
}
