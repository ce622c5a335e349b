// The preset tree icons compiled in under ":/Resources/": 15 x 14 pictures with their 2x versions
// (QIcon adds "name@2x.png" by itself when the application's device pixel ratio is 2).
#include "common/test_app.h"

#include <gtest/gtest.h>

#include <QImage>

TEST(TreeIcons, EveryIconHasItsPictureAndTwiceTheSize)
{
    test_app();
    for (const char* name : {"folder", "ofolder", "pfolder", "opfolder", "doc", "pdoc", "updoc", "mpdoc",
                             "ldoc", "pldoc", "user"}) {
        SCOPED_TRACE(name);
        const QString base = QStringLiteral(":/Resources/%1").arg(name);
        const QImage one(base + ".png");
        const QImage two(base + "@2x.png");
        EXPECT_EQ(one.size(), QSize(15, 14));
        EXPECT_EQ(two.size(), QSize(30, 28));
        // Not blank: something is drawn in the middle rows.
        bool drawn = false;
        for (int x = 0; x < one.width(); ++x)
            drawn = drawn || qAlpha(one.pixel(x, 9)) > 0;
        EXPECT_TRUE(drawn);
    }
}
