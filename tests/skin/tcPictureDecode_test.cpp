// Pictures decoded ahead of the skin's pixmaps: the pixmap made from a decoded picture equals the one
// read from its file, in format and pixels, for opaque, translucent, indexed and one-bit pictures;
// unreadable files are left out, and every file is decoded whatever the number of threads.
#include "skin_test_support.h"

#include "skin/tcPictureDecode.h"

#include <gtest/gtest.h>

#include <QPixmap>

namespace {
QImage filled(int w, int h, QImage::Format format, QRgb colour)
{
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

// A picture with a gradient and one corner of another alpha, so every row and column differs.
QImage painted(QImage::Format format, int alpha_corner)
{
    QImage image(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 6, y * 8, 200 - x - y, x < 5 && y < 5 ? alpha_corner : 255));
    return image.convertToFormat(format);
}

QImage indexed(bool transparent_entry)
{
    QImage image(30, 20, QImage::Format_Indexed8);
    image.setColorTable(
        {qRgb(10, 20, 30), qRgb(200, 100, 50), transparent_entry ? qRgba(0, 0, 0, 0) : qRgb(1, 2, 3)});
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, uint((x + y) % 3));
    return image;
}
} // namespace

TEST(tcPictureDecode, PixmapOfTheDecodedPictureEqualsThePixmapReadFromTheFile)
{
    struct Case
    {
        const char* file;
        QImage picture;
    };
    const Case cases[] = {
        {"opaque_argb.png", painted(QImage::Format_ARGB32, 255)},
        {"translucent_argb.png", painted(QImage::Format_ARGB32, 90)},
        {"clear_corner.png", painted(QImage::Format_ARGB32, 0)},
        {"rgb.png", painted(QImage::Format_RGB32, 255)},
        {"indexed.png", indexed(false)},
        {"indexed_with_clear.png", indexed(true)},
        {"mono.png", filled(17, 9, QImage::Format_Mono, 1)},
        {"grey.png", painted(QImage::Format_Grayscale8, 255)},
    };
    tcTestSkin folder;
    QStringList paths;
    for (const Case& c : cases) {
        folder.write_image(c.file, c.picture);
        paths << folder.folder() + "/" + c.file;
    }
    paths << folder.folder() + "/missing.png";

    for (int threads : {1, 2, 5}) {
        SCOPED_TRACE(threads);
        QHash<QString, QImage> decoded = decode_pictures(paths, threads, true);
        EXPECT_EQ(decoded.size(), qsizetype(std::size(cases))) << "the missing file is left out";
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file);
            const QString path = folder.folder() + "/" + c.file;
            ASSERT_TRUE(decoded.contains(path));
            const QImage expected = QPixmap(path).toImage();
            const QImage got = QPixmap::fromImage(decoded.take(path)).toImage();
            EXPECT_EQ(got.format(), expected.format());
            EXPECT_EQ(got, expected);
        }
    }
}
