// tcGuiMeter: capacity, defaults, skin configuration setters and the appearance copied by "inherit".
#include "skin/tcGuiMeter.h"

#include <algorithm>

int tcGuiMeter::s_max_chans = 2;

void tcGuiMeter::set_max_chans(int n)
{
    s_max_chans = n > 0 ? n : 1;
}

int tcGuiMeter::max_chans()
{
    return s_max_chans;
}

tcGuiMeter::tcGuiMeter(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiMeter), m_channels(s_max_chans), m_capacity(s_max_chans)
{
    m_width = 15;
    m_height = 250;
    m_text_x = 0;
    m_text_y = 0;
    m_bar_x.resize(m_capacity);
    m_bar_y.assign(m_capacity, 0);
    m_ovr_x.resize(m_capacity);
    m_ovr_y.assign(m_capacity, 0);
    for (int i = 0; i < m_capacity; ++i) {
        m_bar_x[i] = 10 * i;
        m_ovr_x[i] = 10 * i;
    }
    m_level.assign(m_capacity, 0);
    m_peak.assign(m_capacity, 0);
    m_overload.assign(m_capacity, 0);
    update_bounds();
    m_text_bounds = m_bounds;
}

void tcGuiMeter::set_channels(int n)
{
    m_channels = std::max(0, std::min(n, m_capacity));
}

void tcGuiMeter::set_bar_pos(int ch, int x, int y, int ovrx, int ovry)
{
    if (ch < 0 || ch >= m_capacity)
        return;
    m_bar_x[ch] = x;
    m_bar_y[ch] = y;
    m_ovr_x[ch] = ovrx;
    m_ovr_y[ch] = ovry;
}

void tcGuiMeter::copy_class_fields(const tcGuiObject& source)
{
    const auto& s = static_cast<const tcGuiMeter&>(source);
    m_peak_thickness = s.m_peak_thickness;
    m_labels_placed = s.m_labels_placed;
    const int both = std::min(m_capacity, s.m_capacity);
    for (int i = 0; i < both; ++i) {
        m_bar_x[i] = s.m_bar_x[i];
        m_bar_y[i] = s.m_bar_y[i];
        m_ovr_x[i] = s.m_ovr_x[i];
        m_ovr_y[i] = s.m_ovr_y[i];
    }
    m_bar_image = s.m_bar_image;
    m_ovr_image = s.m_ovr_image;
    m_bg_image = s.m_bg_image;
    m_style = s.m_style;
    m_clip = s.m_clip;
    m_vertical = s.m_vertical;
    m_ticks = s.m_ticks;
    m_channels = std::min(s.m_channels, m_capacity);
}
