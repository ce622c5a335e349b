// Skin value syntaxes shared by the grammar and the objects: colours, stop lists and linear gradients.
#pragma once

#include <QColor>
#include <QGradient>
#include <QLinearGradient>
#include <QString>

// Hexadecimal colour text: fewer than 7 characters RRGGBB (opaque), else RRGGBBAA read as
// AARRGGBB; empty text is opaque black; text that is not hexadecimal reads as 0.
// "FF000080" gives 0x80FF0000.
QRgb tc_parse_hex_colour(const QString& text);

// "pos,colour;pos,colour..."; items without exactly two fields are skipped; an empty list gives
// the default stops (dark blue, blue, green, yellow, red).
QGradientStops tc_parse_stops(const QString& stop_list);

enum tcGradientOrientation
{
    kGradientVertical,
    kGradientHorizontal
};

// Vertical: 0.0 at the top edge, 1.0 at the bottom. Horizontal: 0.0 at the RIGHT edge, 1.0 at the left.
QLinearGradient build_gradient(const QString& stop_list, tcGradientOrientation orientation, int w, int h);
