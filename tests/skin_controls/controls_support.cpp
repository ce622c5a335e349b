// Helpers of the skin control tests (see controls_support.h).
#include "controls_support.h"

#include "common/test_app.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {
// Runs once before the first test, so every test has the application object that Qt widgets and
// painting need.
class tcAppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { test_app(); }
};
// Registering through a static initialiser adds the environment without any code in main. Google
// Test takes ownership of the object.
[[maybe_unused]] ::testing::Environment* const g_app =
    ::testing::AddGlobalTestEnvironment(new tcAppEnvironment);
} // namespace

// Twenty-four opaque, distinct colours. A sampled pixel compared with kSection[c] shows which
// section of a strip was drawn.
const QRgb kSection[24] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF,
                           0xFF800000, 0xFF008000, 0xFF000080, 0xFF808000, 0xFF800080, 0xFF008080,
                           0xFFFF8000, 0xFF80FF00, 0xFF0080FF, 0xFFFF0080, 0xFF8000FF, 0xFF00FF80,
                           0xFF400000, 0xFF004000, 0xFF000040, 0xFF404000, 0xFF400040, 0xFF004040};

std::vector<QRgb> section_colours(int n)
{
    // Takes the first n colours, so n must be no greater than 24.
    return std::vector<QRgb>(kSection, kSection + n);
}

tcControlBench::tcControlBench()
{
    // Every message the bench emits is collected in m_messages, which tests can read back.
    set_message_sink([this](const QString& line) { m_messages << line; });
}

void tcControlBench::invalidate(const QRect& r)
{
    m_invalidated.push_back(r);
    // The rectangle is recorded first and then forwarded, so the bench's own repaint handling
    // still runs.
    tcAPBench::invalidate(r);
}

tcGuiImage* tcControlBench::strip(const QString& name, int section_w, int section_h,
                                  const std::vector<QRgb>& colours, bool vertical)
{
    const int n = int(colours.size());
    // A horizontal strip lays its sections side by side and a vertical one stacks them. For
    // example, 6 sections of 8 x 201 give 48 x 201 horizontally, or 8 x 1206 vertically.
    QImage image(vertical ? section_w : section_w * n, vertical ? section_h * n : section_h,
                 QImage::Format_ARGB32);
    QPainter p(&image);
    for (int c = 0; c < n; ++c) {
        const QRect r = vertical ? QRect(0, c * section_h, section_w, section_h)
                                 : QRect(c * section_w, 0, section_w, section_h);
        p.fillRect(r, QColor::fromRgba(colours[c]));
    }
    // The painter is ended so the image is complete before it is saved.
    p.end();
    // The file lives in the bench's temporary directory and goes away with the bench.
    const QString path = m_dir.filePath(name + QStringLiteral(".png"));
    image.save(path, "PNG");
    auto* img = add<tcGuiImage>(name);
    img->m_path = path;
    // The section count and orientation come from the colours given, so the control sees exactly
    // as many sections as were painted.
    img->m_sections = n;
    img->m_vertical = vertical;
    return img;
}

QImage render(tcGuiObject* o, int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(kBackdrop);
    QPainter p(&image);
    // No clip is set, so the object draws at its own coordinates wherever they fall inside the
    // image.
    o->draw(&p);
    return image;
}
