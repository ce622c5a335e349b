// tcArtCanvas: writes one picture at 1x ("name.png") and 2x ("name@2x.png") from a painting
// function that draws in 1x pixels; strips of equal sections are painted section by section.
#pragma once

#include <QPainter>
#include <QSize>
#include <QString>

#include <functional>

using tcArtPaint = std::function<void(QPainter& p)>;
// Paints section c of a strip, in the section's own 1x coordinates.
using tcArtSectionPaint = std::function<void(QPainter& p, int c)>;

class tcArtCanvas
{
public:
    explicit tcArtCanvas(QString folder) : m_folder(std::move(folder)) {}

    // Paints the picture twice (1x and 2x, antialiased) and saves both as PNG. Opaque pictures are
    // saved without alpha. False when a file cannot be written (the error is printed).
    bool picture(const QString& name, QSize size, const tcArtPaint& paint, bool opaque = false);
    // A strip of n sections of the given size, left to right, or top to bottom when vertical.
    bool strip(const QString& name, QSize section, int n, const tcArtSectionPaint& paint,
               bool vertical = false);

    int written() const { return m_written; }

private:
    QString m_folder;
    int m_written = 0;
};
