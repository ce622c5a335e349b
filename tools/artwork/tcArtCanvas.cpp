// tcArtCanvas: the 1x and 2x renderings of one picture.
#include "tcArtCanvas.h"

#include <QDir>
#include <QImage>

#include <cstdio>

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
        const QImage out = image.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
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
