// tcGuiGraph: the base of graph objects: a plot area with axes, grid and labels drawn into an
// offscreen pixmap and copied to the screen.
#pragma once

#include "skin/tcGuiObject.h"

#include <QPixmap>

#include <vector>

// Tick flags of an axis scale.
enum tcTickFlag
{
    kTickMajor = 1,
    kTickMinor = 2,
    kTickGrid = 4,
    kTickLabel = 8
};

struct tcGraphTick
{
    double value = 0;
    int position = 0; // pixels from the axis start (top or left)
    int flags = 0;
    QString label;
};

// One axis: kind 0 reversed linear, 1 logarithmic, 2 linear.
struct tcGraphAxis
{
    QString name;
    int kind = 2;
    int length = 0;
    double minimum = 0;
    double maximum = 1;
    std::vector<tcGraphTick> ticks;

    tcGraphAxis() = default;
    tcGraphAxis(const QString& axis_name, int axis_kind, double lo, double hi, int pixels);
    void add_tick(double value, int flags, const QString& label = QString());
    int position_of(double v) const;
};

class tcGuiGraph : public tcGuiObject
{
public:
    tcGuiGraph(const QString& full_name, tcBench* bench, int object_id, int type_code);

    void post_load() override;
    void draw(QPainter* p) override;
    void copy_class_fields(const tcGuiObject& source) override;
    void apply_attr(int kind, const char* value, const tcSkinAttrContext& ctx) override;

    // Data-layer hooks: the first four paint into the pixmap, draw_live onto the screen after the
    // copy. Nothing feeds data layers in this system, so they stay empty.
    virtual void draw_underlay(QPainter*) {}
    virtual void draw_plot_layer(QPainter*) {}
    virtual void draw_plot_overlay(QPainter*) {}
    virtual void draw_overlay(QPainter*) {}
    virtual void draw_live(QPainter*) {}

    // Requests a redraw of the pixmap at the next paint.
    void mark_dirty();
    QRect plot_rect() const { return QRect(m_plot_x, m_plot_y, m_plot_w, m_plot_h); }

    bool m_dirty = true;
    QString m_title;
    bool m_show_title = true;
    QPixmap m_pixmap;
    QRgb m_plot_bg = 0xFF000000;
    QRgb m_gutter_fg = 0xFFFFFFFF;
    QRgb m_gutter_bg = 0xFF000000;
    QRgb m_axis_major = 0xFFC0C0C0;
    QRgb m_axis_minor = 0xFF606060;
    int m_margin_left = 30;
    int m_margin_right = 30;
    int m_margin_top = 15;
    int m_margin_bottom = 20;
    int m_plot_x = 0;
    int m_plot_y = 0;
    int m_plot_w = 0;
    int m_plot_h = 0;
    int m_left_labels_x = 0;
    int m_right_labels_x = 0;
    int m_bottom_labels_y = 0;
    int m_title_x = 0;
    tcGraphAxis m_left;
    tcGraphAxis m_right;
    tcGraphAxis m_bottom;
    int m_grid_side = 0; // 0: the left axis draws the horizontal grid, 1: the right axis

protected:
    // Label anchors from the margins; each subclass has its own gap.
    virtual void place_labels() = 0;
    // The three axes for the current plot size.
    virtual void build_axes() = 0;

private:
    void paint_pixmap();
    void draw_axes(QPainter* p, int flag, QRgb line_colour);
};
