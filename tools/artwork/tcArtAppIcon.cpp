// tcArtAppIcon: one drawing in a 256-unit square, scaled to each size; below 32 pixels the meter segments and
// the knob's ring would blur into each other, so the small icon draws whole bars and a plain knob.
#include "tcArtAppIcon.h"

#include "tcArtPalette.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace art {
namespace {
constexpr double kUnits = 256.0;

void paint_face(QPainter& p)
{
    QLinearGradient face(0, 16, 0, 240);
    face.setColorAt(0, kPanelTop.lighter(120));
    face.setColorAt(1, kFaceBottom);
    p.setPen(QPen(kBarLine, 8));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(12, 12, 232, 232), 44, 44);
}

// Three level meters, left of the knob: heights as a programme would show them, green to red upwards.
void paint_meters(QPainter& p, bool small)
{
    const double heights[3] = {150, 186, 118};
    const double bottom = 212, width = small ? 34 : 28, gap = small ? 10 : 14;
    for (int i = 0; i < 3; ++i) {
        const double x = 40 + i * (width + gap);
        p.setPen(Qt::NoPen);
        p.setBrush(kWell);
        p.drawRoundedRect(QRectF(x - 4, 40, width + 8, bottom - 36), 6, 6);
        if (small) {
            p.setBrush(kLevelLow);
            p.drawRect(QRectF(x, bottom - heights[i], width, heights[i]));
            continue;
        }
        // Segments of 14 units with a 6-unit gap; a segment's colour follows its height on the scale.
        for (double y = bottom - 14; y >= bottom - heights[i]; y -= 20) {
            const double level = (bottom - y) / 172.0;
            p.setBrush(level > 0.85 ? kLevelHigh : level > 0.62 ? kLevelMid : kLevelLow);
            p.drawRect(QRectF(x, y, width, 14));
        }
    }
}

void paint_knob(QPainter& p, bool small)
{
    const QPointF c(190, 128);
    const double r = small ? 42 : 36;
    if (!small) { // the value ring, lit to about two thirds
        p.setPen(QPen(kWellLight, 10, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF ring(c.x() - 52, c.y() - 52, 104, 104);
        p.drawArc(ring, -45 * 16, 270 * 16);
        p.setPen(QPen(kAccentLight, 10, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(ring, 225 * 16, -180 * 16);
    }
    QRadialGradient body(c - QPointF(r / 3, r / 3), r * 1.6);
    body.setColorAt(0, kPanelLight.lighter(160));
    body.setColorAt(1, kPanelEdge);
    p.setPen(QPen(kPanelEdge, 4));
    p.setBrush(body);
    p.drawEllipse(c, r, r);
    // The pointer at the ring's lit end (45 degrees right of straight up).
    p.setPen(QPen(kAccentLight, small ? 12 : 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(r * 0.62, -r * 0.62));
}
} // namespace

QList<int> app_icon_sizes()
{
    return {16, 32, 48, 64, 128, 256};
}

bool paint_app_icons(const QString& folder, const QString& name)
{
    for (int size : app_icon_sizes()) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(size / kUnits, size / kUnits);
            const bool small = size < 32;
            paint_face(p);
            paint_meters(p, small);
            paint_knob(p, small);
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QString file = dir + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(dir) || !image.convertToFormat(QImage::Format_ARGB32).save(file, "PNG")) {
            std::fprintf(stderr, "sondrel-artwork: cannot write %s\n", qPrintable(file));
            return false;
        }
    }
    return true;
}
} // namespace art
