// tcPictureDecode: a shared index over the paths; each thread takes the next one until none is left.
#include "skin/tcPictureDecode.h"

#include "skin/tcSkinFiles.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {
bool has_transparent_pixel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

// The conversion a pixmap makes of a picture, done here: the pixmap then keeps the pixels as they are.
QImage screen_format(QImage image)
{
    if (image.depth() == 1)
        return image; // bitmaps take their own road
    if (!image.hasAlphaChannel())
        return std::move(image).convertToFormat(QImage::Format_RGB32);
    if (image.format() == QImage::Format_ARGB32 && !has_transparent_pixel(image)) {
        image.reinterpretAsFormat(QImage::Format_RGB32);
        return image;
    }
    if (image.format() == QImage::Format_ARGB32)
        return std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}
// A reader of the picture: over the held bytes when there are some, else over the file.
struct tcPictureReader
{
    QBuffer buffer;
    QImageReader reader;
    tcPictureReader(const QString& path, const tcSkinFiles* files)
    {
        if (const QByteArray* held = files ? files->find(path) : nullptr) {
            buffer.setData(*held);
            buffer.open(QIODevice::ReadOnly);
            reader.setDevice(&buffer);
        } else {
            reader.setFileName(path);
        }
    }
};
} // namespace

QHash<QString, QImage> decode_pictures(const QStringList& files, int threads, bool rgb32_screen,
                                       const tcSkinFiles* held)
{
    // The largest first (pixels, from the file's header): a large picture taken last would keep the
    // others waiting for it alone.
    QStringList paths = files;
    std::vector<std::pair<qint64, QString>> by_size;
    for (const QString& path : files) {
        const QSize size = tcPictureReader(path, held).reader.size();
        by_size.emplace_back(-qint64(size.width()) * size.height(), path);
    }
    std::stable_sort(by_size.begin(), by_size.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < by_size.size(); ++i)
        paths[qsizetype(i)] = by_size[i].second;

    std::vector<QImage> images(size_t(paths.size()));
    std::atomic<qsizetype> next{0};
    auto work = [&] {
        for (qsizetype i = next++; i < paths.size(); i = next++) {
            QImage image = tcPictureReader(paths[i], held).reader.read();
            images[size_t(i)] = rgb32_screen && !image.isNull() ? screen_format(std::move(image)) : image;
        }
    };
    std::vector<std::thread> helpers;
    const int extra = std::min(std::max(threads, 1), int(paths.size())) - 1; // -1 when there is nothing
    for (int t = 0; t < extra; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();

    QHash<QString, QImage> decoded;
    for (qsizetype i = 0; i < paths.size(); ++i)
        if (!images[size_t(i)].isNull())
            decoded.insert(paths[i], std::move(images[size_t(i)]));
    return decoded;
}
