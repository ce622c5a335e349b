// tcArtLayout: the rectangles of the background, read from the skin file so the layout lives in
// one place: the region "FACE" gives the background's size; regions named "BAR_...", "PANEL_..."
// and "WELL_..." are painted as bars, raised panels and recessed wells.
#pragma once

#include <QRect>
#include <QString>

#include <vector>

struct tcArtRegion
{
    QString name;
    QRect rect;
};

struct tcArtLayout
{
    QRect face;
    std::vector<tcArtRegion> bars, panels, wells;

    // Reads the regions of the skin file's top level. Their fields must be plain integers.
    // False with error set when the file cannot be read, a field is not a number or "FACE" is missing.
    bool read(const QString& skin_xml);
    QString error;
};
