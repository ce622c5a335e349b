// tcKX9Bench: product load steps (host widget, "BKGRND", natural size, control groups) and window size.
#include "skin/tcKX9Bench.h"

#include "skin/tcBenchGroup.h"
#include "skin/tcGuiObject.h"

tcKX9Bench::tcKX9Bench(const QString& skin_folder) : tcAPBench(skin_folder)
{}

int tcKX9Bench::read_skin()
{
    if (tcAPBench::read_skin() != 0)
        return -1;
    // Every object gets the host widget before the BKGRND check.
    for (const auto& object : m_objects)
        object->set_host_widget(m_widget);
    tcGuiObject* bg = find_object(QStringLiteral("BKGRND"));
    if (!bg) {
        tcSkinMessage m;
        m.severity = tcSkinMessage::kError;
        m.file = m_file_name;
        m.object = QStringLiteral("BKGRND");
        m.text = QStringLiteral("Loading the skin file, no BKGRND image found");
        m.log_line = QStringLiteral("ERROR: Loading the skin file, no BKGRND image found");
        report(std::move(m));
        return -1;
    }
    // The natural window size is the size of BKGRND.
    set_natural_size(bg->m_width, bg->m_height);
    if (m_group_factory)
        m_group_factory(*this);
    // The groups are created, activated and refreshed, and then the meters are set idle.
    for (const auto& group : m_groups) {
        group->set_active(true);
        group->refresh_all();
    }
    broadcast_meters_idle();
    return 0;
}

bool tcKX9Bench::is_edit_blocked(int control_id)
{
    // Without a guard, no edit is blocked.
    return m_edit_guard ? m_edit_guard(control_id) : false;
}

void tcKX9Bench::apply_window_size()
{
    if (!m_widget)
        return;
    m_widget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    if (m_scaling)
        m_widget->resize(int(m_natural_w * m_sx), int(m_natural_h * m_sy));
    else
        m_widget->resize(m_natural_w, m_natural_h);
}
