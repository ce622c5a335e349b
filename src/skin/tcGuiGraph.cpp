// tcGuiGraph: axes and ticks, plot geometry at load, the pixmap redrawn only when dirty.
#include "skin/tcGuiGraph.h"

#include "skin/tcBench.h"
#include "skin/tcControlMath.h"
#include "skin/tcSkinAttr.h"

#include <QPainter>

tcGraphAxis::tcGraphAxis(const QString& axis_name, int axis_kind, double lo, double hi, int pixels)
    : name(axis_name), kind(axis_kind), length(pixels), minimum(lo), maximum(hi)
{}

int tcGraphAxis::position_of(double v) const
{
    // The result depends on the axis kind, range and current length.
    return graph_axis_position(kind, v, minimum, maximum, length);
}

void tcGraphAxis::add_tick(double value, int flags, const QString& label)
{
    // The position is fixed when the tick is added, so an axis must be rebuilt after its length
    // changes.
    ticks.push_back({value, position_of(value), flags, label});
}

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

void tcGuiGraph::mark_dirty()
{
    m_dirty = true;
    // Setting the flag alone would wait for an unrelated repaint; invalidate requests one.
    invalidate();
}

void tcGuiGraph::post_load()
{
    tcGuiObject::post_load();
    use_default_font();
    // The pixmap is created only once, at a load with a nonzero size; a later load keeps the old
    // pixmap even if the size changed.
    if (m_pixmap.isNull() && m_width > 0 && m_height > 0)
        m_pixmap = QPixmap(m_width, m_height);
    m_plot_x = m_margin_left;
    m_plot_y = m_margin_top;
    // With a width of 180 and margins of 30 and 9, the plot is 141 pixels wide.
    m_plot_w = m_width - m_margin_left - m_margin_right;
    m_plot_h = m_height - m_margin_top - m_margin_bottom;
    // Labels and axes are placed after the plot size is known, because the axes take their lengths
    // from m_plot_w and m_plot_h.
    place_labels();
    build_axes();
    update_bounds();
    m_text_bounds = m_bounds;
    // A fresh load always repaints the pixmap at the first draw.
    m_dirty = true;
}

void tcGuiGraph::draw_axes(QPainter* p, int flag, QRgb line_colour)
{
    // Vertical grid lines come from the bottom axis and horizontal ones from the axis picked by
    // m_grid_side, while labels are drawn for all three axes.
    const tcGraphAxis& grid_axis = m_grid_side == 0 ? m_left : m_right;
    p->setPen(QColor::fromRgba(line_colour));
    for (const tcGraphTick& t : m_bottom.ticks) {
        // A grid line needs both the pass flag and kTickGrid; the minor pass runs first, so major
        // lines cover minor ones.
        if ((t.flags & flag) && (t.flags & kTickGrid))
            p->drawLine(m_plot_x + t.position, m_plot_y, m_plot_x + t.position, m_plot_y + m_plot_h + 1);
    }
    for (const tcGraphTick& t : grid_axis.ticks) {
        if ((t.flags & flag) && (t.flags & kTickGrid))
            p->drawLine(m_plot_x, m_plot_y + t.position, m_plot_x + m_plot_w + 1, m_plot_y + t.position);
    }
    p->setPen(QColor::fromRgba(m_gutter_fg));
    // A zero-size rectangle with TextDontClip anchors each label to a point, and the alignment
    // places the text around it.
    constexpr int kPoint = Qt::TextDontClip | Qt::TextSingleLine;
    for (const tcGraphTick& t : m_bottom.ticks) {
        if ((t.flags & flag) && (t.flags & kTickLabel))
            p->drawText(QRect(m_plot_x + t.position, m_bottom_labels_y, 0, 0),
                        Qt::AlignHCenter | Qt::AlignTop | kPoint, t.label);
    }
    for (const tcGraphTick& t : m_left.ticks) {
        if ((t.flags & flag) && (t.flags & kTickLabel))
            p->drawText(QRect(m_left_labels_x, m_plot_y + t.position, 0, 0),
                        Qt::AlignRight | Qt::AlignVCenter | kPoint, t.label);
    }
    for (const tcGraphTick& t : m_right.ticks) {
        if ((t.flags & flag) && (t.flags & kTickLabel))
            p->drawText(QRect(m_right_labels_x, m_plot_y + t.position, 0, 0),
                        Qt::AlignLeft | Qt::AlignVCenter | kPoint, t.label);
    }
}

void tcGuiGraph::paint_pixmap()
{
    // With a zero size at load there is no pixmap, so nothing is painted here and draw skips the
    // copy.
    if (m_pixmap.isNull())
        return;
    QPainter p(&m_pixmap);
    const QRect plot = plot_rect();
    // The whole pixmap is first filled with the gutter colour, then the plot area with its own
    // background.
    p.fillRect(m_pixmap.rect(), QColor::fromRgba(m_gutter_bg));
    p.fillRect(plot, QColor::fromRgba(m_plot_bg));
    p.setPen(QColor::fromRgba(m_gutter_fg));
    p.setBackgroundMode(Qt::TransparentMode);
    p.setFont(m_bench ? m_bench->default_font() : m_font);
    if (m_show_title && !m_title.isEmpty())
        p.drawText(QRect(m_title_x, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, m_title);
    // Layers go underlay, clipped plot layer, minor then major axes, axis names, clipped plot
    // overlay, then overlay, each over the one before.
    draw_underlay(&p);
    p.save();
    p.setClipRect(plot);
    draw_plot_layer(&p);
    p.restore();
    draw_axes(&p, kTickMinor, m_axis_minor);
    draw_axes(&p, kTickMajor, m_axis_major);
    p.setPen(QColor::fromRgba(m_gutter_fg));
    const int mid_y = m_plot_y + m_plot_h / 2;
    constexpr int kPoint = Qt::TextDontClip | Qt::TextSingleLine;
    if (!m_left.name.isEmpty()) {
        p.save();
        p.translate(0, mid_y);
        // Turned 270 degrees about a point on the left edge at mid-height, the name reads from
        // bottom to top.
        p.rotate(270);
        p.drawText(QRect(0, 0, 0, 0), Qt::AlignCenter | kPoint, m_left.name);
        p.restore();
    }
    if (!m_right.name.isEmpty()) {
        p.save();
        p.translate(m_width, mid_y);
        p.rotate(270);
        // After the rotation, local bottom points to the right of the screen, so AlignBottom puts
        // the name just inside the right edge.
        p.drawText(QRect(0, 0, 0, 0), Qt::AlignHCenter | Qt::AlignBottom | kPoint, m_right.name);
        p.restore();
    }
    // The bottom name is centred 12 pixels below the plot.
    if (!m_bottom.name.isEmpty())
        p.drawText(QRect(m_plot_x + m_plot_w / 2, m_plot_y + m_plot_h + 12, 0, 0), Qt::AlignCenter | kPoint,
                   m_bottom.name);
    p.save();
    p.setClipRect(plot);
    draw_plot_overlay(&p);
    p.restore();
    draw_overlay(&p);
}

void tcGuiGraph::draw(QPainter* p)
{
    if (!m_visible)
        return;
    if (m_dirty) {
        // The flag is cleared before painting, so a mark_dirty during painting still causes
        // another repaint.
        m_dirty = false;
        paint_pixmap();
    }
    if (!m_pixmap.isNull())
        p->drawPixmap(m_x, m_y, m_pixmap);
    // The live layer is drawn on every paint, after the copy, even when the pixmap was not
    // redrawn.
    draw_live(p);
}

void tcGuiGraph::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    switch (kind) {
    case kAttrPlotBg:
        m_plot_bg = ctx.colour(v);
        break;
    case kAttrGutterFg:
        m_gutter_fg = ctx.colour(v);
        break;
    case kAttrGutterBg:
        m_gutter_bg = ctx.colour(v);
        break;
    case kAttrAxisMajor:
        m_axis_major = ctx.colour(v);
        break;
    case kAttrAxisMinor:
        m_axis_minor = ctx.colour(v);
        break;
    default:
        // Any other kind goes to the base object.
        tcGuiObject::apply_attr(kind, v, ctx);
    }
}
