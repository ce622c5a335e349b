// tcArtCanvas: the 1x and 2x renderings of one picture.
#include "tcArtCanvas.h"

#include <QDir>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// An opaque picture of at most 256 colours as an exact palette picture: the same pixels, and a
// PNG that decodes in about half the time (the background is read at every skin load). The palette
// is sorted, so the output does not depend on the order pixels are met in.
QImage exact_palette(const QImage& rgb)
{
    std::vector<QRgb> colours;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if (colours.empty() || colours.back() != line[x])
                colours.push_back(line[x]);
        }
        std::sort(colours.begin(), colours.end());
        colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
        if (colours.size() > 256)
            return QImage();
    }
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(QList<QRgb>(colours.begin(), colours.end()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = uchar(std::lower_bound(colours.begin(), colours.end(), line[x]) - colours.begin());
    }
    return indexed;
}
} // namespace

bool tcArtCanvas::picture(const QString& name, QSize size, const tcArtPaint& paint, bool opaque)
{
    for (int scale : {1, 2}) {
        QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.scale(scale, scale);
            paint(p);
        }
        QImage out = image.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        if (opaque) {
            const QImage indexed = exact_palette(out);
            if (!indexed.isNull())
                out = indexed;
        }
        const QString file = QDir(m_folder).filePath(scale == 1 ? name + ".png" : name + "@2x.png");
        if (!out.save(file, "PNG")) {
            std::fprintf(stderr, "sondrel-artwork: cannot write %s\n", qPrintable(file));
            return false;
        }
        ++m_written;
    }
    return true;
}

bool tcArtCanvas::strip(const QString& name, QSize section, int n, const tcArtSectionPaint& paint,
                        bool vertical)
{
    const QSize whole = vertical ? QSize(section.width(), section.height() * n)
                                 : QSize(section.width() * n, section.height());
    return picture(name, whole, [&](QPainter& p) {
        for (int c = 0; c < n; ++c) {
            p.save();
            p.translate(vertical ? 0 : c * section.width(), vertical ? c * section.height() : 0);
            p.setClipRect(QRect(QPoint(0, 0), section));
            paint(p, c);
            p.restore();
        }
    });
}
