// tcLinkLifecycle: what the main widget hands over to the connection lifecycle (on-line mode, the link, the
// login handshake, polling while connected, the version query). The widget's slots and timers call it; it
// reaches the application through the context (status, tables, devices, link) and the widget (its signals,
// the bench, show_meters, the parent of its dialogs).
#pragma once

#include <QString>

class tcLinkLifecycle
{
public:
    virtual ~tcLinkLifecycle() = default;

    // On-line mode on or off: destroys the link, and on creates a new one for the selected device.
    virtual void set_online(bool on) = 0;

    // The handshake, each from its queued signal.
    virtual void on_connecting() = 0;
    virtual void on_connect() = 0;
    virtual void on_connect_accepted() = 0;
    virtual void on_connect_rejected() = 0;
    virtual void on_disconnect() = 0;

    // Polling: one meter request per accepted connection, the newest meter block, keep-alive, the
    // preset-modified check, the map-version rule.
    virtual void request_meters() = 0;
    virtual void meter_tick() = 0;
    virtual void ping_tick() = 0;
    virtual void crc_check() = 0;
    virtual void sgmap_version_update(int processor, int version) = 0;

    virtual void version_dialog() = 0;
    virtual void password_dialog() = 0;
    virtual void install_factory_presets() = 0;

    // 0 when on line and logged in; otherwise tells the operator (box titled title) and answers -1.
    virtual int require_online(const QString& title) = 0;

    // Destroys the link now (close handler: before the parameter sets go).
    virtual void close_link() = 0;
};
