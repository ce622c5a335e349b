// tcSplash: the version line and the centred blue text drawn over the picture.
#include "app/tcSplash.h"

#include <gtest/gtest.h>

#include "common/test_app.h"

#include <QPainter>
#include <QRegularExpression>

namespace {
// Makes drawContents public and reuses the constructors, so the test can paint the splash onto its
// own image.
class ProbeSplash : public tcSplash
{
public:
    using tcSplash::drawContents;
    using tcSplash::tcSplash;
};

// Counts a pixel as text when red is low, blue high and green middling; the white background (255
// in every channel) fails on red and green.
bool is_text_blue(QRgb p)
{
    return qRed(p) < 80 && qBlue(p) > 150 && qGreen(p) > 60 && qGreen(p) < 200;
}
} // namespace

TEST(tcSplash, VersionLineCarriesVersionAndBuildStamp)
{
    const QString line = tcSplash::version_line();
    // The version must be 1.1.9, then a tab, then a build stamp whose day may be space-padded,
    // ending in a newline.
    QRegularExpression re(
        "^Version: 1\\.1\\.9\\tBuilt: [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4}, [0-9]{2}:[0-9]{2}:[0-9]{2}\\n$");
    EXPECT_TRUE(re.match(line).hasMatch()) << line.toStdString();
}

TEST(tcSplash, TitleAndVersionAreCentredInBlue)
{
    test_app();
    QPixmap white(400, 240);
    white.fill(Qt::white);
    ProbeSplash splash(white);
    QImage img(400, 240, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        splash.drawContents(&p);
    }
    // Blue text only within the title band (y 58..107) and the version band (y 76..125).
    int min_x = 400, max_x = -1, min_y = 240, max_y = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (!is_text_blue(img.pixel(x, y)))
                continue;
            min_x = std::min(min_x, x), max_x = std::max(max_x, x);
            min_y = std::min(min_y, y), max_y = std::max(max_y, y);
        }
    }
    // max_x still -1 means no pixel passed is_text_blue.
    ASSERT_GE(max_x, 0) << "no blue text drawn";
    EXPECT_GE(min_y, 58);
    EXPECT_LE(max_y, 125);
    // Pixels run 0..399, so the image centre is 199.5; the text's box may be off by 12 pixels.
    EXPECT_NEAR((min_x + max_x) / 2.0, 199.5, 12.0) << "text is centred";
}
