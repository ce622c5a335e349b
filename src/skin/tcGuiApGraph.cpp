// tcGuiApGraph: defaults.
#include "skin/tcGuiApGraph.h"

tcGuiApGraph::tcGuiApGraph(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiGraph(full_name, bench, object_id, kGuiApGraph)
{
    m_width = 560;
    m_height = 250;
    update_bounds();
    m_text_bounds = m_bounds;
}
