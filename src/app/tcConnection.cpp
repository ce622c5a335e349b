// The connection lifecycle: on-line mode, the link, the login handshake, the status texts and the polling
// while connected.
#include "app/tcConnection.h"

#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"
#include "admin/tcPswdEntryDlg.h"
#include "app/tcDeviceVersionDlg.h"
#include "base/tcLog.h"
#include "core/tcAppContext.h"
#include "journal/tcJournalRecorder.h"
#include "link/tcApIface.h"
#include "link/tcLinkTables.h"
#include "storage/tcConfigStore.h"

namespace {
// The password dialog as the default prompts: login mode, or change mode from the current checksum.
bool run_password_dialog(tcPrompt& prompt, QWidget* parent, tcConfigStore* store, bool change_mode,
                         uint32_t current, uint32_t& checksum, bool& remember)
{
    tcPswdEntryDlg dlg(prompt, parent, change_mode, store);
    dlg.set_checksum(current);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    checksum = dlg.checksum();
    remember = dlg.remember();
    return true;
}
} // namespace

tcConnection::tcConnection(tcAppContext& context, tcConnectionHooks hooks, QObject* parent)
    : QObject(parent), m_ctx(context), m_hooks(std::move(hooks))
{
    QWidget* dialog_parent = m_hooks.dialog_parent;
    tcConfigStore* store = m_ctx.config.get();
    tcAppContext* ctx = &m_ctx; // its prompt is the one of the moment
    if (!m_hooks.ask_login)
        m_hooks.ask_login = [ctx, dialog_parent, store](uint32_t& checksum, bool& remember) {
            return run_password_dialog(*ctx->prompt, dialog_parent, store, false, 0, checksum, remember);
        };
    if (!m_hooks.ask_new_password)
        m_hooks.ask_new_password = [ctx, dialog_parent, store](uint32_t current, uint32_t& checksum,
                                                               bool& remember) {
            return run_password_dialog(*ctx->prompt, dialog_parent, store, true, current, checksum, remember);
        };
    // The login session is the core's, as sondrel-tool's; preset transfers find its link of the moment.
    if (m_ctx.tables)
        m_session = std::make_unique<tcLoginSession>(*m_ctx.tables);
}

tcConnection::~tcConnection()
{
    close_link();
}

void tcConnection::wire_to_self()
{
    const auto q = Qt::QueuedConnection;
    connect(
        this, &tcConnection::sig_connecting, this, [this] { on_connecting(); }, q);
    connect(
        this, &tcConnection::sig_connect, this, [this] { on_connect(); }, q);
    connect(
        this, &tcConnection::sig_disconnect, this, [this] { on_disconnect(); }, q);
    connect(
        this, &tcConnection::sig_request_meters, this, [this] { request_meters(); }, q);
    if (!m_ctx.tables)
        return;
    tcLinkHub* hub = &m_ctx.tables->hub;
    connect(
        hub, &tcLinkHub::sig_connect_accepted, this, [this] { on_connect_accepted(); }, q);
    connect(
        hub, &tcLinkHub::sig_connect_rejected, this, [this] { on_connect_rejected(); }, q);
    connect(
        hub, &tcLinkHub::sig_crc_check, this, [this] { crc_check(); }, q);
    connect(
        hub, &tcLinkHub::sig_sgmap_version_update, this, [this](int c, int f) { sgmap_version_update(c, f); },
        q);
    connect(
        hub, &tcLinkHub::sig_install_factory_presets, this, [this] { install_factory_presets(); }, q);
}

tcDeviceEntry* tcConnection::selected_device() const
{
    return m_ctx.devices ? m_ctx.devices->selected() : nullptr;
}

void tcConnection::set_state(int state, const QString& text, int look)
{
    m_ctx.status.set_connection_state(state);
    m_ctx.status.set_status(text, look);
}

void tcConnection::remember_login(uint32_t checksum)
{
    tcDeviceEntry* device = selected_device();
    if (device && device->remember_login(checksum) != 0)
        inform(QStringLiteral("Password Not Remembered"), device->write_error());
}

void tcConnection::inform(const QString& title, const QString& text)
{
    m_ctx.prompt->inform(title, text);
}

// ---- on-line mode and the link

void tcConnection::set_online(bool on)
{
    if (m_ctx.journal && m_ctx.status.online() != on)
        m_ctx.journal->record_event(tcJournalOrigin::Online, tcJournalEntry::kNoProcessor,
                                    QStringLiteral("on-line mode"),
                                    on ? QStringLiteral("off") : QStringLiteral("on"),
                                    on ? QStringLiteral("on") : QStringLiteral("off"));
    m_ctx.status.set_online(on);
    // Start-up applies the stored mode: writing it back unchanged would only wait for the disk.
    if (m_ctx.config && m_ctx.config->get_bool("OPTIONS", "ONLINE", !on) != on) {
        m_ctx.config->set_bool("OPTIONS", "ONLINE", on);
        if (m_ctx.config->flush() != 0)
            inform(QStringLiteral("Settings Not Saved"), m_ctx.config->error_text());
    }
    close_link();
    tcDeviceEntry* device = selected_device();
    if (!on || !device || !has_bench() || !m_ctx.tables)
        return;
    // An address the link cannot parse would be dialled as 255.255.255.255 for ever: say so instead. The
    // device dialog and sondrel-tool refuse such addresses; a hand-edited file may still hold one.
    const QString address = tcDeviceEntry::canonical_address(device->address());
    if (address.isEmpty()) {
        tc_log(kLogError, nullptr, "Device %s: \"%s\" is not an IP address; not connecting\n",
               device->name().toLocal8Bit().constData(), device->address().toLocal8Bit().constData());
        set_state(tcAppStatus::kOffline, "Bad IP", 1);
        return;
    }
    m_ctx.status.set_connection_state(tcAppStatus::kConnecting);
    tcQTcpCallbacks callbacks;
    callbacks.user = this;
    callbacks.on_status = &tcConnection::on_link_status;
    // Connecting starts at once on the link's own thread.
    m_session->start(address, kUnitPort, callbacks);
    m_ctx.link = m_session->link();
}

void tcConnection::close_link()
{
    if (!link())
        return;
    // Nobody may reach the link once its destruction begins; it reports TCP_STATUS_CLOSED last.
    m_ctx.link = nullptr;
    m_session->close();
}

// Receive thread for codes 0, 1 and 2; the caller's thread for a failed send and for code 3.
void tcConnection::on_link_status(void* self, int code)
{
    auto* c = static_cast<tcConnection*>(self);
    if (code == TCP_STATUS_CONNECTED)
        emit c->sig_connect();
    else if (code == TCP_STATUS_CONNECTING)
        emit c->sig_connecting();
    else
        emit c->sig_disconnect();
    if (c->m_ctx.tables) {
        c->m_ctx.tables->version.clear();
        emit c->m_ctx.tables->hub.sig_recv_version();
    }
}

// ---- the handshake

void tcConnection::on_connecting()
{
    set_state(tcAppStatus::kConnecting, "Trying..", 2);
}

void tcConnection::on_connect()
{
    if (!has_bench())
        return;
    if (m_ctx.config && m_ctx.config->get_int("DEVICE", "forceconnect", 0) != 0) {
        // A unit set to skip the login: no connect request at all.
        if (m_ctx.tables)
            emit m_ctx.tables->hub.sig_connect_accepted();
        return;
    }
    set_state(tcAppStatus::kPending, "Pending", 0);
    tcDeviceEntry* device = selected_device();
    send_login(device ? device->login_checksum() : kNoDeviceChecksum);
}

void tcConnection::send_login(uint32_t checksum)
{
    if (m_session)
        m_session->send_login(checksum);
}

void tcConnection::on_connect_accepted()
{
    if (!has_bench())
        return;
    if (link())
        m_ctx.login_generation = m_session->note_accepted();
    set_state(tcAppStatus::kOnline, "Online", 0);
    emit sig_request_meters();
}

void tcConnection::on_connect_rejected()
{
    if (!has_bench() || m_prompt_open)
        return;
    uint32_t checksum = 0;
    bool remember = false;
    m_prompt_open = true;
    const bool answered = m_hooks.ask_login && m_hooks.ask_login(checksum, remember);
    m_prompt_open = false;
    if (!answered) {
        set_online(false);
        m_ctx.status.set_status("Rejected", 1);
        return;
    }
    if (remember)
        remember_login(checksum);
    set_state(tcAppStatus::kPending, "Pending", 0);
    send_login(checksum);
}

void tcConnection::on_disconnect()
{
    if (!has_bench())
        return;
    set_state(tcAppStatus::kOffline, "Offline", m_ctx.status.online() ? 1 : 0);
    if (m_hooks.meters_idle)
        m_hooks.meters_idle();
    if (!m_ctx.tables)
        return;
    m_ctx.tables->directory.clear(0, tcPresetDirectory::kSlots);
    emit m_ctx.tables->hub.sig_summary_changed();
    // A transfer waiting for the unit stops waiting, as a failure.
    m_ctx.tables->grabber.set_done();
    m_ctx.tables->pusher.set_done();
}

// ---- polling while connected

void tcConnection::request_meters()
{
    if (!m_ctx.tables)
        return;
    const uint8_t sequence = m_ctx.tables->meters.next_sequence();
    if (m_ctx.status.meters_enabled() && link())
        link()->request_meters(sequence);
}

void tcConnection::meter_tick()
{
    if (!m_ctx.tables)
        return;
    uint8_t block[kMeterBlockSize];
    // Taken in any state, so a block that came while not logged in is never shown later.
    if (!m_ctx.tables->meters.take(block))
        return;
    if (m_ctx.status.connection_state() == tcAppStatus::kOnline && m_hooks.show_meters)
        m_hooks.show_meters(block);
}

void tcConnection::ping_tick()
{
    if (tcApIface* l = link())
        l->send_ping();
}

void tcConnection::crc_check()
{
    if (m_ctx.status.connection_state() != tcAppStatus::kOnline || !m_ctx.tables)
        return;
    tcLiveSettings& live = m_ctx.tables->live;
    const int processor = live.selected();
    tcPresetSummary summary;
    const SETTINGS* set = live.set(processor);
    if (!set || live.copy_summary(processor, summary) != 0)
        return;
    uint32_t crc = 0;
    uint16_t count = 0;
    set->checksum_main(crc, count);
    m_ctx.status.set_preset(QString::fromLatin1(summary.name_text().c_str()),
                            summary.crc_main != crc ? 1 : 0);
}

void tcConnection::sgmap_version_update(int processor, int version)
{
    if (!m_ctx.tables)
        return;
    tcPresetSummary* summary = m_ctx.tables->live.summary(processor);
    if (!summary)
        return;
    const uint16_t f = static_cast<uint16_t>(version);
    {
        // The receive thread writes summaries under the parameter lock too.
        tcMutexLocker hold(tcSettings::param_lock());
        // Only a factory preset (-1) takes the map version; a legacy (0) or versioned preset keeps its own.
        if (summary->sg_flag != -1)
            return;
        summary->sg_flag = static_cast<int16_t>(f);
    }
    if (f != 0xFFFF && link())
        link()->send_sgmap_version(f);
}

// ---- dialogs

int tcConnection::require_online(const QString& title)
{
    if (m_ctx.status.is_connected())
        return 0;
    inform(title, tcAppStatus::kNotOnlineText);
    return -1;
}

void tcConnection::version_dialog()
{
    if (require_online("Sondrel Version") != 0 || !m_ctx.tables)
        return;
    tcDeviceVersionDlg dlg(m_hooks.dialog_parent, m_ctx.tables->version);
    connect(&m_ctx.tables->hub, &tcLinkHub::sig_recv_version, &dlg, &tcDeviceVersionDlg::slot_recv_version,
            Qt::QueuedConnection);
    if (tcApIface* l = link())
        l->request_version();
    dlg.exec();
}

void tcConnection::password_dialog()
{
    if (require_online("Password Update") != 0 || !m_ctx.tables)
        return;
    const uint32_t current = m_ctx.tables->globals.get_int(kIdRemotePw);
    uint32_t checksum = 0;
    bool remember = false;
    if (!m_hooks.ask_new_password || !m_hooks.ask_new_password(current, checksum, remember))
        return;
    if (remember)
        remember_login(checksum);
    // An operator change: marked for the unit and sent by the globals' dirty path.
    m_ctx.tables->globals.set_int(kIdRemotePw, checksum, kSourceOperator);
}

void tcConnection::install_factory_presets()
{
    if (!m_hooks.install_factory_presets)
        return;
    if (m_ctx.prompt->confirm(
            "Install Factory Presets",
            "There are no presets installed. Press Yes if you would like to install presets now."))
        m_hooks.install_factory_presets();
}
