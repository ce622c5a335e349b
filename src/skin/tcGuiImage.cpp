// tcGuiImage: loading once, key colour mask, section geometry and the placeholder.
#include "skin/tcGuiImage.h"

#include "skin/tcBench.h"

#include <QBitmap>
#include <QPainter>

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
}

void tcGuiImage::post_load()
{
    // Shared images are finished by every owner; only the first call loads.
    if (m_loaded)
        return;
    tcGuiObject::post_load();
    QPixmap pm(m_path);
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
    }
    update_bounds();
    m_text_bounds = m_bounds;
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
    if (m_pixmap.isNull())
        draw_placeholder(p, x, y);
    else
        p->drawPixmap(x, y, m_pixmap);
}

void tcGuiImage::draw_stretched(QPainter* p, int x, int y, int w, int h) const
{
    if (m_pixmap.isNull())
        draw_placeholder(p, x, y);
    else
        p->drawPixmap(QRect(x, y, w, h), m_pixmap);
}

void tcGuiImage::draw_section(QPainter* p, int x, int y, int c) const
{
    if (m_pixmap.isNull() || c < 0 || c >= m_sections)
        draw_placeholder(p, x, y);
    else if (!section_rect(c).isEmpty()) // an empty source rectangle would mean the whole pixmap
        p->drawPixmap(QPoint(x, y), m_pixmap, section_rect(c));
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
    p->drawPixmap(QPoint(x + part.x() - s.x() - sx, y + part.y() - s.y() - sy), m_pixmap, part);
}
