// tcGuiImage: loading once, key colour mask, section geometry and the placeholder.
#include "skin/tcGuiImage.h"

#include "skin/tcBench.h"
#include "skin/tcSkinAttr.h"

#include <cstring>

#include <QBitmap>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace {
// From this density on the 2x picture is sharper than the 1x one enlarged.
constexpr qreal kHighDensity = 1.5;
} // namespace

tcGuiImage::tcGuiImage(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiImage)
{
    m_width = 20;
    m_height = 20;
    update_bounds();
    m_text_bounds = m_bounds;
}

tcGuiObject* tcGuiImage::clone(tcBench* bench) const
{
    auto* c = new tcGuiImage(m_name, bench, m_id);
    c->copy_from(*this);
    c->copy_class_fields(*this);
    c->m_pixmap = m_pixmap;
    c->m_loaded = m_loaded;
    return c;
}

void tcGuiImage::copy_class_fields(const tcGuiObject& source)
{
    const auto& s = static_cast<const tcGuiImage&>(source);
    m_path = s.m_path;
    m_key_enabled = s.m_key_enabled;
    m_key = s.m_key;
    m_vertical = s.m_vertical;
    m_sections = s.m_sections;
    m_path_2x = s.m_path_2x;
    m_bytes_2x = s.m_bytes_2x;
}

void tcGuiImage::post_load()
{
    // Shared images are finished by every owner; only the first call loads.
    if (m_loaded)
        return;
    tcGuiObject::post_load();
    // A picture the bench decoded already becomes the pixmap as it is; otherwise the file is read here.
    QPixmap pm;
    if (!m_decoded.isNull()) {
        pm = QPixmap::fromImage(std::move(m_decoded));
    } else if (QByteArray bytes; m_bench && m_bench->read_file(m_path, bytes)) {
        pm.loadFromData(bytes);
    } else if (!m_bench) {
        pm = QPixmap(m_path);
    }
    m_decoded = QImage();
    if (pm.width() == 0 || pm.height() == 0) {
        m_width = 20;
        m_height = 20;
        m_pixmap = QPixmap();
    } else {
        m_width = pm.width();
        m_height = pm.height();
        if (m_key_enabled)
            pm.setMask(pm.createMaskFromColor(QColor::fromRgba(m_key), Qt::MaskInColor));
        m_pixmap = pm;
        find_2x_picture();
    }
    update_bounds();
    m_text_bounds = m_bounds;
}

void tcGuiImage::find_2x_picture()
{
    // "knob.png" -> "knob@2x.png". Its bytes are kept, since a packed skin's folder is gone once the skin
    // has loaded; only the size is read here, the pixels are decoded on first high-density use.
    m_path_2x.clear();
    m_bytes_2x.clear();
    const QFileInfo one(m_path);
    const QString two = one.dir().filePath(one.completeBaseName() + QStringLiteral("@2x.") + one.suffix());
    QByteArray bytes;
    if (!m_bench || !m_bench->read_file(two, bytes))
        return;
    QBuffer buffer(&bytes);
    if (QImageReader(&buffer).size() != m_pixmap.size() * 2) {
        if (m_bench) {
            tcSkinMessage m;
            m.file = m_file;
            m.line = m_line;
            m.object = m_name;
            m.text = QStringLiteral("Image \"%1\" is not twice the size of \"%2\"; it is not used")
                         .arg(QFileInfo(two).fileName(), one.fileName());
            m.log_line = QStringLiteral("WARNING: %1.").arg(m.text);
            m_bench->report(std::move(m));
        }
        return;
    }
    m_path_2x = two;
    m_bytes_2x = std::move(bytes);
}

const QPixmap& tcGuiImage::pixmap_for(QPainter* p, int* factor) const
{
    *factor = 1;
    if (m_path_2x.isEmpty() || !p->device())
        return m_pixmap;
    const qreal density = p->device()->devicePixelRatio() * std::abs(p->worldTransform().m11());
    if (density < kHighDensity)
        return m_pixmap;
    if (!m_2x_loaded) {
        m_2x_loaded = true;
        QPixmap pm;
        pm.loadFromData(m_bytes_2x);
        if (pm.size() == m_pixmap.size() * 2) {
            if (m_key_enabled)
                pm.setMask(pm.createMaskFromColor(QColor::fromRgba(m_key), Qt::MaskInColor));
            pm.setDevicePixelRatio(2.0);
            m_pixmap_2x = pm;
        }
    }
    if (m_pixmap_2x.isNull())
        return m_pixmap;
    *factor = 2;
    return m_pixmap_2x;
}

void tcGuiImage::draw(QPainter* p)
{
    if (m_visible)
        draw_whole(p, m_x, m_y);
}

int tcGuiImage::section_width() const
{
    int n = m_sections > 0 ? m_sections : 1;
    return m_vertical ? m_pixmap.width() : m_pixmap.width() / n;
}

int tcGuiImage::section_height() const
{
    int n = m_sections > 0 ? m_sections : 1;
    return m_vertical ? m_pixmap.height() / n : m_pixmap.height();
}

QRect tcGuiImage::section_rect(int c) const
{
    // 4 horizontal sections of 100 x 30: section 3 is (75, 0, 25, 30).
    if (m_vertical)
        return QRect(0, c * section_height(), section_width(), section_height());
    return QRect(c * section_width(), 0, section_width(), section_height());
}

void tcGuiImage::draw_placeholder(QPainter* p, int x, int y)
{
    p->save();
    p->setPen(QPen(Qt::red, 0));
    p->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    p->drawRect(x, y, 15, 15);
    p->drawLine(x, y, x + 15, y + 15);
    p->drawLine(x + 15, y, x, y + 15);
    p->restore();
}

void tcGuiImage::draw_whole(QPainter* p, int x, int y) const
{
    if (m_pixmap.isNull()) {
        draw_placeholder(p, x, y);
        return;
    }
    int k = 1;
    const QPixmap& pm = pixmap_for(p, &k);
    p->drawPixmap(QRect(QPoint(x, y), m_pixmap.size()), pm);
}

void tcGuiImage::draw_stretched(QPainter* p, int x, int y, int w, int h) const
{
    if (m_pixmap.isNull()) {
        draw_placeholder(p, x, y);
        return;
    }
    int k = 1;
    p->drawPixmap(QRect(x, y, w, h), pixmap_for(p, &k));
}

void tcGuiImage::draw_section(QPainter* p, int x, int y, int c) const
{
    if (m_pixmap.isNull() || c < 0 || c >= m_sections) {
        draw_placeholder(p, x, y);
        return;
    }
    const QRect s = section_rect(c);
    if (s.isEmpty()) // an empty source rectangle would mean the whole pixmap
        return;
    int k = 1;
    const QPixmap& pm = pixmap_for(p, &k);
    // Sections are cut in 1x pixels; the 2x picture's section is the same rectangle doubled.
    p->drawPixmap(QRect(QPoint(x, y), s.size()), pm, QRect(s.topLeft() * k, s.size() * k));
}

void tcGuiImage::draw_section_part(QPainter* p, int x, int y, int c, int sx, int sy, int w, int h) const
{
    if (m_pixmap.isNull() || c < 0 || c >= m_sections) {
        draw_placeholder(p, x, y);
        return;
    }
    // Never read past the section into its neighbour; an empty source would mean the whole pixmap.
    const QRect s = section_rect(c);
    const QRect part = QRect(s.x() + sx, s.y() + sy, w, h).intersected(s);
    if (part.isEmpty())
        return;
    int k = 1;
    const QPixmap& pm = pixmap_for(p, &k);
    const QPoint at(x + part.x() - s.x() - sx, y + part.y() - s.y() - sy);
    p->drawPixmap(QRect(at, part.size()), pm, QRect(part.topLeft() * k, part.size() * k));
}

void tcGuiImage::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    switch (kind) {
    case kAttrImageFile:
        m_path = ctx.image_path(v);
        break;
    case kAttrImageSections:
        m_sections = ctx.bounded(ctx.number(v), kBoundSections, m_name);
        break;
    case kAttrImageTrans:
        m_key_enabled = true;
        m_key = ctx.colour(v);
        break;
    case kAttrImageDirection:
        if (std::strcmp(v, "vert") == 0)
            m_vertical = true;
        else if (std::strcmp(v, "horz") == 0)
            m_vertical = false;
        break;
    default:
        tcGuiObject::apply_attr(kind, v, ctx);
    }
}
