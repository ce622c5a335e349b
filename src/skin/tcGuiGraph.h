// tcGuiGraph: the base of graph objects: a plot area with axes, grid and labels drawn into an
// offscreen pixmap and copied to the screen.
#pragma once

#include "skin/tcGuiObject.h"

#include <QPixmap>

class tcGuiGraph : public tcGuiObject
{
public:
    tcGuiGraph(const QString& full_name, tcBench* bench, int object_id, int type_code);

    void copy_class_fields(const tcGuiObject& source) override;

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
};
