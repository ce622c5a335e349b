// tcGuiDynGraph: defaults and the colours copied by "inherit".
#include "skin/tcGuiDynGraph.h"

tcGuiDynGraph::tcGuiDynGraph(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiGraph(full_name, bench, object_id, kGuiDynGraph)
{
    m_width = 180;
    m_height = 170;
    m_margin_left = 30;
    m_margin_right = 9;
    m_margin_top = 9;
    m_margin_bottom = 25;
    update_bounds();
    m_text_bounds = m_bounds;
}

void tcGuiDynGraph::copy_class_fields(const tcGuiObject& source)
{
    tcGuiGraph::copy_class_fields(source);
    const auto& s = static_cast<const tcGuiDynGraph&>(source);
    for (int i = 0; i < 5; ++i)
        m_curve[i] = s.m_curve[i];
}
