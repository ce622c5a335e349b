// tcGuiDynGraph: output level (left) against input level (bottom), both -80 to 0 dBFS.
#include "skin/tcGuiDynGraph.h"
#include "skin/tcSkinAttr.h"

// post_load turns these margins into a 141 by 136 plot (180 - 30 - 9, 170 - 9 - 25); grid side 0
// takes the horizontal grid from the left axis.
tcGuiDynGraph::tcGuiDynGraph(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiGraph(full_name, bench, object_id, kGuiDynGraph)
{
    m_width = 180;
    m_height = 170;
    m_margin_left = 30;
    m_margin_right = 9;
    m_margin_top = 9;
    m_margin_bottom = 25;
    m_grid_side = 0;
    update_bounds();
    m_text_bounds = m_bounds;
}

tcGuiObject* tcGuiDynGraph::clone(tcBench* bench) const
{
    // The title fields are copied here because copy_class_fields does not carry them.
    auto* c = new tcGuiDynGraph(m_name, bench, m_id);
    c->copy_from(*this);
    c->copy_class_fields(*this);
    c->m_title = m_title;
    c->m_show_title = m_show_title;
    return c;
}

void tcGuiDynGraph::copy_class_fields(const tcGuiObject& source)
{
    tcGuiGraph::copy_class_fields(source);
    const auto& s = static_cast<const tcGuiDynGraph&>(source);
    for (int i = 0; i < 5; ++i)
        m_curve[i] = s.m_curve[i];
}

void tcGuiDynGraph::place_labels()
{
    // The anchors sit 2 pixels outside the plot edges, so with a height of 170 the bottom labels
    // start at 170 - 25 + 2 = 147; the title starts 10 pixels into the plot.
    m_left_labels_x = m_margin_left - 2;
    m_right_labels_x = m_width - m_margin_right + 2;
    m_bottom_labels_y = m_height - m_margin_bottom + 2;
    m_title_x = m_margin_left + 10;
}

void tcGuiDynGraph::build_axes()
{
    const QString dbfs = QStringLiteral("dBFS");
    // Bottom: minimum 0 and maximum -80 on a reversed axis puts -80 at the left end.
    m_left = tcGraphAxis(dbfs, 0, -80, 0, m_plot_h);
    m_bottom = tcGraphAxis(dbfs, 0, 0, -80, m_plot_w);
    // An empty right axis has no ticks and no name, so nothing is drawn on the right.
    m_right = tcGraphAxis();
    for (int db = 0; db >= -80; db -= 10) {
        // C++ division keeps the sign, so -20 / 10 % 2 is 0 (major) while -10 / 10 % 2 is -1
        // (minor): labelled majors fall at 0, -20, -40, -60 and -80.
        const bool major = (db / 10) % 2 == 0;
        const int flags = major ? kTickMajor | kTickGrid | kTickLabel : kTickMinor | kTickGrid;
        const QString label = major ? QString::number(db) : QString();
        m_left.add_tick(db, flags, label);
        m_bottom.add_tick(db, flags, label);
    }
}

void tcGuiDynGraph::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    // The five curve kinds must be consecutive, because the offset from kAttrCurve1 selects the
    // index from 0 to 4.
    if (kind >= kAttrCurve1 && kind <= kAttrCurve5)
        m_curve[kind - kAttrCurve1] = ctx.colour(v);
    else
        tcGuiGraph::apply_attr(kind, v, ctx);
}
