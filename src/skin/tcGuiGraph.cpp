// tcGuiGraph: defaults and the colours copied by "inherit".
#include "skin/tcGuiGraph.h"

tcGuiGraph::tcGuiGraph(const QString& full_name, tcBench* bench, int object_id, int type_code)
    : tcGuiObject(full_name, bench, object_id, type_code)
{}

void tcGuiGraph::copy_class_fields(const tcGuiObject& source)
{
    const auto& s = static_cast<const tcGuiGraph&>(source);
    m_plot_bg = s.m_plot_bg;
    m_gutter_fg = s.m_gutter_fg;
    m_gutter_bg = s.m_gutter_bg;
    m_axis_major = s.m_axis_major;
    m_axis_minor = s.m_axis_minor;
}
