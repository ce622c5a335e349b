// Helpers of the skin tests: a Qt application for the whole run, skins written into temporary
// folders, benches that collect their messages, and images drawn for the tests.
#pragma once

#include "skin/tcKX9Bench.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A temporary skin folder holding "skin.xml" with the given text, plus images made by the test.
class tcTestSkin
{
public:
    explicit tcTestSkin(const QString& xml = QString());
    QString folder() const { return m_dir.path(); }
    void write_xml(const QString& xml);
    // Saves an image of the given size filled with one colour (or the given image) as PNG.
    void write_image(const QString& file, const QImage& image);
    void write_image(const QString& file, int w, int h, QRgb colour);

private:
    QTemporaryDir m_dir;
};

// A product bench over a skin folder that keeps every message it writes.
struct tcTestBench
{
    explicit tcTestBench(const QString& folder = QString());
    int load() { return bench->read_skin(); }
    std::unique_ptr<tcKX9Bench> bench;
    QStringList messages;
};

// A plain (generic) bench for tests that load skins without "BKGRND".
struct tcTestMaster
{
    explicit tcTestMaster(const QString& folder = QString());
    int load() { return bench->read_skin(); }
    std::unique_ptr<tcAPBench> bench;
    QStringList messages;
};

// Paints every visible object of the bench, with its scale, into a fresh image filled with fill.
QImage render_bench(tcBench& bench, int w, int h, const QRect& dirty, QRgb fill = 0xFF808080);
