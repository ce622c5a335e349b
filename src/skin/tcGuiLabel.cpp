// tcGuiLabel: sizes from its image at load; draws image, decorations, then text.
#include "skin/tcGuiLabel.h"

#include "skin/tcControlDraw.h"
#include "skin/tcGuiImage.h"

#include <QPainter>

// Defaults to 50 x 20, with the text placed at the label's own origin.
tcGuiLabel::tcGuiLabel(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiLabel)
{
    m_width = 50;
    m_height = 20;
    m_text_x = 0;
    m_text_y = 0;
    update_bounds();
    m_text_bounds = m_bounds;
}

tcGuiObject* tcGuiLabel::clone(tcBench* bench) const
{
    auto* c = new tcGuiLabel(m_name, bench, m_id);
    c->copy_from(*this);
    c->copy_class_fields(*this);
    return c;
}

void tcGuiLabel::copy_class_fields(const tcGuiObject& source)
{
    m_image = static_cast<const tcGuiLabel&>(source).m_image;
}

// take_image_size_where_unset runs before update_bounds, so layout_text works on the final size.
void tcGuiLabel::post_load()
{
    tcGuiObject::post_load();
    use_default_font();
    take_image_size_where_unset(this, m_image);
    update_bounds();
    layout_text(m_align);
}

void tcGuiLabel::draw(QPainter* p)
{
    draw_at(p, 0, 0);
}

// Only the picture depends on m_visible here; decorations and text are always passed on to their
// own drawing code. The picture is stretched to the label's width and height, whatever its own
// size.
void tcGuiLabel::draw_at(QPainter* p, int dx, int dy)
{
    if (m_visible && m_image)
        m_image->draw_stretched(p, m_x + dx, m_y + dy, m_width, m_height);
    draw_decorations(p, dx, dy);
    draw_text(p, m_align, 0, dx, dy);
}
