// tcControlDraw: image-strip helpers shared by the skin controls.
#include "skin/tcControlDraw.h"

#include "skin/tcBench.h"
#include "skin/tcGuiImage.h"

QSize image_section_size(const tcGuiImage* image)
{
    if (!image)
        return QSize();
    // A section count of 0 or less counts as one section, so the division cannot fail and the
    // whole image is one section.
    const int n = image->m_sections > 0 ? image->m_sections : 1;
    // A vertical strip of 20 x 61 in 3 sections: 20 x 20 (the last row is never shown).
    if (image->m_vertical)
        return QSize(image->m_width, image->m_height / n);
    // A horizontal strip of 60 x 20 in 3 sections gives 20 x 20; any remainder of the division is
    // dropped.
    return QSize(image->m_width / n, image->m_height);
}

void draw_image_section(QPainter* p, const tcGuiImage* image, int x, int y, int c)
{
    if (image)
        image->draw_section(p, x, y, c);
    else
        tcGuiImage::draw_placeholder(p, x, y);
}

int image_sections(const tcGuiImage* image)
{
    return image ? image->m_sections : 0;
}

void take_section_size(tcGuiObject* o, tcGuiImage* image)
{
    if (!image)
        return;
    // The image is finished before its size is read, so the size is that of the loaded picture.
    image->post_load();
    const QSize s = image_section_size(image);
    o->m_width = s.width();
    o->m_height = s.height();
}

void take_image_size_where_unset(tcGuiObject* o, tcGuiImage* image)
{
    if (!image)
        return;
    image->post_load();
    // Only sizes the skin left at 0 are filled in.
    if (o->m_width == 0)
        o->m_width = image->m_width;
    if (o->m_height == 0)
        o->m_height = image->m_height;
}

void draw_text_in(QPainter* p, tcGuiObject* o, QRgb colour)
{
    // The colour is swapped in only for this call and restored afterwards, so the object keeps its
    // own text colour.
    const QRgb own = o->m_text_color;
    o->m_text_color = colour;
    o->draw_text(p, Qt::AlignTop | Qt::AlignLeft, 0, 0, 0);
    o->m_text_color = own;
}
