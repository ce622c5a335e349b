// tcConnection: the console's connection to the selected unit: on-line mode, the link's creation and
// destruction, the login handshake with its password retry, the status texts, the polling while connected
// (meters, keep-alive, the preset-modified check, the map-version rule), the version query and the
// password change. It reaches the application through the context and the front through small hooks, so it
// runs without a main window.
#pragma once

#include "app/tcLinkLifecycle.h"
#include "core/tcLoginSession.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
class tcApIface;
class tcDeviceEntry;
struct tcAppContext;

// What the connection needs of the front. Every hook may be empty; the defaults are named at each.
struct tcConnectionHooks
{
    // Whether a skin is loaded; the handshake does nothing without one. Empty: always.
    std::function<bool()> has_bench;
    // A new meter block for the control groups, and the off-line look of the meters. Empty: not shown.
    std::function<void(const uint8_t* block)> show_meters;
    std::function<void()> meters_idle;
    // The login prompt after a rejection: true with the entered password's checksum and the remember box
    // when answered, false when cancelled. Empty: the password dialog in login mode.
    std::function<bool(uint32_t& checksum, bool& remember)> ask_login;
    // The password change from `current`: true with the new checksum and the remember box. Empty: the
    // password dialog in change mode.
    std::function<bool(uint32_t current, uint32_t& checksum, bool& remember)> ask_new_password;
    // The preset library's install-factory-package action. Empty: the question is not asked. Messages and
    // questions go through the context's prompt.
    std::function<void()> install_factory_presets;
    // Parent of the password and version dialogs; may be none.
    QWidget* dialog_parent = nullptr;
};

class tcConnection : public QObject, public tcLinkLifecycle
{
    Q_OBJECT
public:
    static constexpr uint32_t kNoDeviceChecksum = 0xFFFFFFFF;

    // Uses the context's store, tables, device list and status, and owns the link it puts into
    // context.link. The context outlives this object.
    tcConnection(tcAppContext& context, tcConnectionHooks hooks, QObject* parent = nullptr);
    ~tcConnection() override; // destroys the link

    // Connects this object's own signals and the link's signals, queued, to its handlers, as the main
    // window's wiring does through its own signals and slots. For use without a main window.
    void wire_to_self();

    // tcLinkLifecycle
    void set_online(bool on) override;
    void on_connecting() override;
    void on_connect() override;
    void on_connect_accepted() override;
    void on_connect_rejected() override;
    void on_disconnect() override;
    void request_meters() override;
    void meter_tick() override;
    void ping_tick() override;
    void crc_check() override;
    void sgmap_version_update(int processor, int version) override;
    void version_dialog() override;
    void password_dialog() override;
    void install_factory_presets() override;
    int require_online(const QString& title) override;
    void close_link() override;

    tcApIface* link() const { return m_session ? m_session->link() : nullptr; }

signals:
    // Raised from the link's status reports, on the receive thread (codes 2, 1, 0 and 3); the front
    // connects them queued to its handshake slots.
    void sig_connecting();
    void sig_connect();
    void sig_disconnect();
    // Raised once per accepted connection.
    void sig_request_meters();

private:
    static void on_link_status(void* self, int code);
    tcDeviceEntry* selected_device() const;
    bool has_bench() const { return !m_hooks.has_bench || m_hooks.has_bench(); }
    void set_state(int state, const QString& text, int look);
    void send_login(uint32_t checksum);
    void inform(const QString& title, const QString& text);
    // Keeps the login checksum in the selected device's file; a file that cannot be written is reported.
    void remember_login(uint32_t checksum);

    tcAppContext& m_ctx;
    tcConnectionHooks m_hooks;
    // The core's login session: the link, the login, the connection the unit accepted it on.
    std::unique_ptr<tcLoginSession> m_session;
    // A rejection arriving while the prompt is open (the link dropped and logged in again meanwhile) is
    // answered by that prompt, not by a second one.
    bool m_prompt_open = false;
};
