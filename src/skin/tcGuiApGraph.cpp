// tcGuiApGraph: gain axes of -15..15 dB (left) and -30..0 dB (right) over a 20 Hz to 20 kHz
// logarithmic frequency axis.
#include "skin/tcGuiApGraph.h"
#include "skin/tcSkinAttr.h"

tcGuiApGraph::tcGuiApGraph(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiGraph(full_name, bench, object_id, kGuiApGraph)
{
    m_width = 560;
    m_height = 250;
    m_grid_side = 1;
    // The bounds follow the new size before the text bounds are seeded from them.
    update_bounds();
    m_text_bounds = m_bounds;
}

tcGuiObject* tcGuiApGraph::clone(tcBench* bench) const
{
    auto* c = new tcGuiApGraph(m_name, bench, m_id);
    c->copy_from(*this);
    c->copy_class_fields(*this);
    // The title and its flag are copied only here, not by copy_class_fields.
    c->m_title = m_title;
    c->m_show_title = m_show_title;
    return c;
}

void tcGuiApGraph::copy_class_fields(const tcGuiObject& source)
{
    tcGuiGraph::copy_class_fields(source);
    // The cast assumes the source is a tcGuiApGraph.
    m_audio = static_cast<const tcGuiApGraph&>(source).m_audio;
}

void tcGuiApGraph::place_labels()
{
    // Left labels end 3 pixels left of the plot, right labels start 3 pixels past it, and bottom
    // labels sit 3 pixels below it.
    m_left_labels_x = m_margin_left - 3;
    m_right_labels_x = m_width - m_margin_right + 3;
    m_bottom_labels_y = m_height - m_margin_bottom + 3;
    m_title_x = m_margin_left + 10;
}

void tcGuiApGraph::build_axes()
{
    // Each gain axis gets a grid tick every 3 dB and no labels: 11 ticks, -15, -12 .. 15 on the
    // left and 0, -3 .. -30 on the right.
    m_left = tcGraphAxis(QString(), 0, -15, 15, m_plot_h);
    for (int db = -15; db <= 15; db += 3)
        m_left.add_tick(db, kTickMinor | kTickGrid);
    m_right = tcGraphAxis(QString(), 0, -30, 0, m_plot_h);
    for (int db = 0; db >= -30; db -= 3)
        m_right.add_tick(db, kTickMinor | kTickGrid);
    m_bottom = tcGraphAxis(QString(), 1, 20, 20000, m_plot_w);
    // 20, 30 .. 90, 100, 200 .. 900, 1000, 2000 .. 9000, 10000, 20000; major at each power of ten.
    for (int decade = 10; decade <= 10000; decade *= 10) {
        // The first decade starts at 2, so the axis begins at 20 Hz. In the last decade m = 3
        // gives 30000, which is over 20000, and the break ends the loop.
        for (int m = decade == 10 ? 2 : 1; m <= 9; ++m) {
            const int hz = m * decade;
            if (hz > 20000)
                break;
            const bool major = m == 1;
            QString label;
            // Only 1, 2 and 5 of each decade are labelled, for example 2000 as "2K" and 500 as
            // "500". The label flag is set only when there is text.
            if (m == 1 || m == 2 || m == 5)
                label = hz >= 1000 ? QStringLiteral("%1K").arg(hz / 1000) : QString::number(hz);
            m_bottom.add_tick(
                hz, (major ? kTickMajor : kTickMinor) | kTickGrid | (label.isEmpty() ? 0 : kTickLabel),
                label);
        }
    }
}

void tcGuiApGraph::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    if (kind == kAttrAudio)
        m_audio = ctx.colour(v);
    else
        tcGuiGraph::apply_attr(kind, v, ctx);
}
