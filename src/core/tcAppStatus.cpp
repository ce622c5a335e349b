// tcAppStatus: setters that tell the main widget only about real changes.
#include "core/tcAppStatus.h"

void tcAppStatus::set_online(bool on)
{
    // Each setter compares before storing, so setting the shown value again emits nothing and the
    // skin is not refreshed.
    if (m_online == on)
        return;
    m_online = on;
    emit sig_changed();
}

void tcAppStatus::set_connection_state(int state)
{
    if (m_connection_state == state)
        return;
    m_connection_state = state;
    emit sig_changed();
}

void tcAppStatus::set_status(const QString& text, int state)
{
    // Text and look are compared together: a change of either one alone stores both and emits
    // once.
    if (m_status_text == text && m_status_state == state)
        return;
    m_status_text = text;
    m_status_state = state;
    emit sig_changed();
}

void tcAppStatus::set_device_name(const QString& name)
{
    if (m_device_name == name)
        return;
    m_device_name = name;
    emit sig_changed();
}

void tcAppStatus::set_preset(const QString& name, int state)
{
    // The preset's name and modified flag work the same way.
    if (m_preset_name == name && m_preset_state == state)
        return;
    m_preset_name = name;
    m_preset_state = state;
    emit sig_changed();
}
