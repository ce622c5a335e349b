// Colour and stop-list syntax of the skin file and the linear gradients of frames.
#include "skin/tcGradient.h"

#include "storage/tcCNumber.h"

#include <QStringList>

#include <cstdlib>

QRgb tc_parse_hex_colour(const QString& text)
{
    if (text.isEmpty())
        return 0xFF000000;
    const QByteArray latin = text.toLatin1();
    // Like strtoul: leading hexadecimal digits count, anything after them is ignored, so
    // "TRANSPARENT" (11 characters, no digits) reads as 0 and gives 0x00000000.
    const uint32_t value = static_cast<uint32_t>(std::strtoul(latin.constData(), nullptr, 16));
    if (text.size() < 7)
        return 0xFF000000u | (value & 0x00FFFFFFu);
    return (value >> 8) | (value << 24);
}

QGradientStops tc_parse_stops(const QString& stop_list)
{
    QGradientStops stops;
    const QStringList items = stop_list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        const QStringList fields = item.split(QLatin1Char(','));
        if (fields.size() != 2)
            continue;
        // Skin files use "." whatever the operator's locale.
        const double pos = c_atof(fields[0].toLatin1().constData());
        stops.append(QGradientStop(pos, QColor::fromRgba(tc_parse_hex_colour(fields[1]))));
    }
    if (stops.isEmpty()) {
        stops = {{0.0, QColor::fromRgba(0xFF000040)},
                 {0.1, QColor::fromRgba(0xFF0000FF)},
                 {0.5, QColor::fromRgba(0xFF00FF00)},
                 {0.75, QColor::fromRgba(0xFFFFFF00)},
                 {1.0, QColor::fromRgba(0xFFFF0000)}};
    }
    return stops;
}

QLinearGradient build_gradient(const QString& stop_list, tcGradientOrientation orientation, int w, int h)
{
    QLinearGradient g =
        orientation == kGradientVertical ? QLinearGradient(0, 0, 0, h) : QLinearGradient(w, 0, 0, 0);
    // Stops go in one by one so that unsorted lists work; positions outside 0..1 are dropped.
    for (const QGradientStop& stop : tc_parse_stops(stop_list)) {
        if (stop.first >= 0.0 && stop.first <= 1.0)
            g.setColorAt(stop.first, stop.second);
    }
    return g;
}
