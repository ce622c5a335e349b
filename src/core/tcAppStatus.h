// tcAppStatus: what the main screen shows of the console's state: on-line mode, connection state,
// the connection status text, the selected device's name and the running preset's name. The connection
// lifecycle and the dialogs write it; the main widget pushes every change into the loaded skin.
#pragma once

#include <QObject>
#include <QString>

class tcAppStatus : public QObject
{
    Q_OBJECT
public:
    // Connection states: what the link is doing, not what the operator chose.
    enum
    {
        kIdle = 0,
        kConnecting = 1,
        kPending = 2,
        kOnline = 3,
        kOffline = 4
    };

    // What a command that needs the unit says while none is logged in.
    static constexpr char kNotOnlineText[] = "You must be online to perform this action.";

    using QObject::QObject;

    // The operator's choice ("OPTIONS"/"ONLINE"); not the same as being connected.
    bool online() const { return m_online; }
    int connection_state() const { return m_connection_state; }
    // True while logged in: on-line mode on and connection state 3.
    bool is_connected() const { return m_online && m_connection_state == kOnline; }
    const QString& status_text() const { return m_status_text; }
    int status_state() const { return m_status_state; }
    const QString& device_name() const { return m_device_name; }
    const QString& preset_name() const { return m_preset_name; }
    int preset_state() const { return m_preset_state; }
    bool meters_enabled() const { return m_meters_enabled; }

    void set_online(bool on);
    void set_connection_state(int state);
    // The status display: text and its look (0 plain, 1 alarm, 2 busy).
    void set_status(const QString& text, int state);
    void set_device_name(const QString& name);
    // The preset display: name and 1 when the running preset was modified.
    void set_preset(const QString& name, int state);
    void set_meters_enabled(bool on) { m_meters_enabled = on; }

signals:
    // Any shown value changed; the main widget pushes them all into the skin.
    void sig_changed();

private:
    bool m_online = false;
    int m_connection_state = kIdle;
    QString m_status_text = QStringLiteral("OffLine "); // with a trailing blank
    int m_status_state = 0;
    QString m_device_name = QStringLiteral("--------");
    QString m_preset_name = QStringLiteral("--------");
    int m_preset_state = 0;
    bool m_meters_enabled = false;
};
