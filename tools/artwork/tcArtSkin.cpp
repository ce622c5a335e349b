// tcArtSkin: background panels, bar strips and meter backgrounds.
#include "tcArtSkin.h"

#include "tcArtPalette.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace art {
namespace {
void paint_bar(QPainter& p, const QRect& r, bool title)
{
    p.fillRect(r, kBar);
    p.setPen(Qt::NoPen);
    if (title) // an accent line under the title bar
        p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 2), kBarLine);
    else
        p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), kPanelLight);
}

void paint_panel(QPainter& p, const QRect& r)
{
    const QRectF outer = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(outer.topLeft(), outer.bottomLeft());
    g.setColorAt(0.0, kPanelTop);
    g.setColorAt(1.0, kPanelBottom);
    p.setPen(QPen(kPanelEdge, 1.0));
    p.setBrush(g);
    p.drawRoundedRect(outer, 8, 8);
    // A light edge along the top: the panel stands up from the face.
    p.setPen(QPen(kPanelLight, 1.0));
    p.setBrush(Qt::NoBrush);
    QPainterPath top;
    top.moveTo(outer.left() + 8, outer.top() + 1);
    top.lineTo(outer.right() - 8, outer.top() + 1);
    p.drawPath(top);
}

void paint_well(QPainter& p, const QRectF& r, qreal radius = 4)
{
    // Recessed: dark inside, a light line along the bottom edge.
    p.setPen(Qt::NoPen);
    p.setBrush(kWellLight);
    p.drawRoundedRect(r, radius, radius);
    p.setBrush(kPanelEdge);
    p.drawRoundedRect(r.adjusted(0, 0, 0, -1), radius, radius);
    p.setBrush(kWell);
    p.drawRoundedRect(r.adjusted(1, 1.5, -1, -1.5), radius - 1, radius - 1);
}

// Tick row k (0 at the top, 10 at the bottom) of a vertical bar of length n: as the meter computes it.
int tick_row(int n, int k)
{
    return int((n - 1) * k / 10.0 + 0.5);
}

// Level colour at a given depth below full scale: red above -6 dB, yellow above -18 dB, else green.
QColor level_colour(double db_below)
{
    if (db_below < 6.0)
        return kLevelHigh;
    if (db_below < 18.0)
        return kLevelMid;
    return kLevelLow;
}

QColor unlit(const QColor& c)
{
    return QColor((c.red() * 22 + kUnlitTint.red() * 78) / 100,
                  (c.green() * 22 + kUnlitTint.green() * 78) / 100,
                  (c.blue() * 22 + kUnlitTint.blue() * 78) / 100);
}

// Colour of a bar section at a position: 0 is the full-scale end, 1 the far end.
// Sections: 0/1 lit/unlit 40 dB scale, 2/3 lit/unlit 60 dB scale, 4/5 lit/unlit gain reduction.
QColor section_colour(int c, double along)
{
    QColor lit = kReduction;
    if (c < 4)
        lit = level_colour(along * (c < 2 ? 40.0 : 60.0));
    return c % 2 == 0 ? lit : unlit(lit);
}

// One LED segment with a rounded outline and a lighter middle, across the bar's width.
void paint_segment(QPainter& p, const QRectF& r, const QColor& c, bool vertical_bar)
{
    QLinearGradient g = vertical_bar ? QLinearGradient(r.topLeft(), r.topRight())
                                     : QLinearGradient(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, c.darker(125));
    g.setColorAt(0.45, c.lighter(112));
    g.setColorAt(1.0, c.darker(135));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, 0.8, 0.8);
}

void paint_bar_v(QPainter& p, int c)
{
    p.fillRect(QRect(QPoint(0, 0), kBarV), kWell);
    // Segments of 3 rows and a 1-row gap, complete at the bottom where the bar rises from.
    const int n = kBarV.height();
    for (int bottom = n; bottom > 0; bottom -= 4) {
        const int top = std::max(0, bottom - 3);
        const double along = (top + bottom) / 2.0 / (n - 1);
        paint_segment(p, QRectF(0.5, top + 0.15, kBarV.width() - 1.0, bottom - top - 0.3),
                      section_colour(c, along), true);
    }
}

void paint_bar_h(QPainter& p, int c)
{
    p.fillRect(QRect(QPoint(0, 0), kBarH), kWell);
    const int n = kBarH.width();
    for (int left = 0; left < n; left += 4) {
        const int right = std::min(n, left + 3);
        const double along = 1.0 - (left + right) / 2.0 / (n - 1);
        paint_segment(p, QRectF(left + 0.15, 0.3, right - left - 0.3, kBarH.height() - 0.6),
                      section_colour(c, along), false);
    }
}

bool paint_meter_bg_v(tcArtCanvas& canvas, const QString& name, int width)
{
    return canvas.picture(name, QSize(width, kMeterHeightV), [&](QPainter& p) {
        paint_well(p, QRectF(kBarLeftV - 4, kBarTop - 5, width - kBarLeftV + 4, kBarV.height() + 10), 3);
        p.setPen(QPen(kPanelLight.lighter(140), 1.0));
        for (int k = 0; k <= 10; ++k) {
            const double y = kBarTop + tick_row(kBarV.height(), k) + 0.5;
            p.drawLine(QPointF(kBarLeftV - 8, y), QPointF(kBarLeftV - 5, y));
        }
    });
}

bool paint_meter_bg_h(tcArtCanvas& canvas)
{
    return canvas.picture("meter_bg_chan", kMeterSizeH, [&](QPainter& p) {
        paint_well(
            p,
            QRectF(kBarLeftH - 4, kLabelRowH - 1, kBarH.width() + 8, kMeterSizeH.height() - kLabelRowH + 1),
            3);
        p.setPen(QPen(kPanelLight.lighter(140), 1.0));
        for (int k = 0; k <= 10; ++k) {
            // The meter puts label k at column width - row(k): 0 dB over the right end.
            const double x = kBarLeftH + kBarH.width() - tick_row(kBarH.width(), k) - 0.5;
            p.drawLine(QPointF(x, kLabelRowH - 5), QPointF(x, kLabelRowH - 2));
        }
    });
}
} // namespace

bool paint_background(tcArtCanvas& canvas, const tcArtLayout& layout)
{
    return canvas.picture(
        "bkgrnd", layout.face.size(),
        [&](QPainter& p) {
            p.translate(-layout.face.topLeft());
            QLinearGradient g(layout.face.topLeft(), layout.face.bottomLeft());
            g.setColorAt(0.0, kFaceTop);
            g.setColorAt(1.0, kFaceBottom);
            p.fillRect(layout.face, g);
            for (const auto& b : layout.bars)
                paint_bar(p, b.rect, b.name == QLatin1String("BAR_TITLE"));
            for (const auto& panel : layout.panels)
                paint_panel(p, panel.rect);
            for (const auto& w : layout.wells)
                paint_well(p, QRectF(w.rect));
        },
        true);
}

bool paint_meters(tcArtCanvas& canvas)
{
    return canvas.strip("meter_bar_v", kBarV, 6, paint_bar_v) &&
           canvas.strip("meter_bar_h", kBarH, 6, paint_bar_h, true) &&
           paint_meter_bg_v(canvas, "meter_bg_2", kBarLeftV + 2 * 18 - 4 + 6) &&
           paint_meter_bg_v(canvas, "meter_bg_6", kBarLeftV + 2 * 38 + 16 + 14 + 6) &&
           paint_meter_bg_v(canvas, "meter_bg_3", kBarLeftV + 3 * 18 - 4 + 6) &&
           paint_meter_bg_v(canvas, "meter_bg_1", kBarLeftV + 14 + 6) && paint_meter_bg_h(canvas);
}
} // namespace art
