// Helpers of the skin tests (see skin_test_support.h).
#include "skin_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPainter>

namespace {
// A gtest environment that creates one `QApplication` before the first test and destroys it after
// the last. This lets every test in the program build widgets and images.
class tcQtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // An explicitly chosen platform is kept; offscreen is the fallback. This must happen
        // before the `QApplication` is constructed, because the platform is chosen then.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // `QApplication` keeps references to `argc` and `argv` for its whole life. The statics
        // therefore outlive `m_app`.
        static int argc = 1;
        static char name[] = "skin_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

// The environment is registered during static initialisation, before `main` runs the tests. gtest
// takes ownership of the pointer.
[[maybe_unused]] ::testing::Environment* const g_qt =
    ::testing::AddGlobalTestEnvironment(new tcQtEnvironment);
} // namespace

tcTestSkin::tcTestSkin(const QString& xml)
{
    // A null string, the default, writes no `skin.xml`. A non-null empty string writes an empty
    // file.
    if (!xml.isNull())
        write_xml(xml);
}

void tcTestSkin::write_xml(const QString& xml)
{
    QFile f(m_dir.filePath(QStringLiteral("skin.xml")));
    // If the file cannot be opened, nothing is written and no error is raised. The load that
    // follows then sees whatever the folder holds.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(xml.toUtf8());
}

void tcTestSkin::write_image(const QString& file, const QImage& image)
{
    image.save(m_dir.filePath(file), "PNG");
}

void tcTestSkin::write_image(const QString& file, int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    write_image(file, image);
}

tcTestBench::tcTestBench(const QString& folder) : bench(std::make_unique<tcKX9Bench>(folder))
{
    bench->set_message_sink([this](const QString& line) { messages << line; });
}

tcTestMaster::tcTestMaster(const QString& folder) : bench(std::make_unique<tcAPBench>(folder))
{
    bench->set_message_sink([this](const QString& line) { messages << line; });
}

// The image is filled first, so any pixel that `paint_all` leaves untouched keeps the fill colour.
// The tests can tell drawn areas from those left alone.
QImage render_bench(tcBench& bench, int w, int h, const QRect& dirty, QRgb fill)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    QPainter p(&image);
    bench.paint_all(&p, dirty);
    return image;
}
