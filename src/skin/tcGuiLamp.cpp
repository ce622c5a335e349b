// tcGuiLamp: sizes from its image, shows the section of its state (section 0 when out of range).
#include "skin/tcGuiLamp.h"

#include "skin/tcControlDraw.h"
#include "skin/tcGuiImage.h"

// Defaults to 16 x 16, with the text 20 pixels to the right, just beyond the default lamp.
tcGuiLamp::tcGuiLamp(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiLamp)
{
    m_width = 16;
    m_height = 16;
    m_text_x = 20;
    m_text_y = 0;
    update_bounds();
    m_text_bounds = m_bounds;
}

tcGuiObject* tcGuiLamp::clone(tcBench* bench) const
{
    auto* c = new tcGuiLamp(m_name, bench, m_id);
    c->copy_from(*this);
    c->copy_class_fields(*this);
    c->m_state = m_state;
    return c;
}

void tcGuiLamp::copy_class_fields(const tcGuiObject& source)
{
    m_image = static_cast<const tcGuiLamp&>(source).m_image;
}

// The size is taken from one image section before the bounds and text layout are worked out.
void tcGuiLamp::post_load()
{
    tcGuiObject::post_load();
    use_default_font();
    take_section_size(this, m_image);
    update_bounds();
    layout_text(Qt::AlignTop | Qt::AlignLeft);
}

// Any integer is stored, even one with no matching section; draw handles the range.
void tcGuiLamp::set_state(int n)
{
    if (n == m_state)
        return;
    m_state = n;
    if (m_visible)
        invalidate();
}

void tcGuiLamp::draw(QPainter* p)
{
    if (!m_visible)
        return;
    if (m_image) {
        // A state outside 0 to sections - 1 shows section 0: with 3 sections, both state 5 and
        // state -1 draw section 0.
        const int section = m_state >= 0 && m_state <= m_image->m_sections - 1 ? m_state : 0;
        m_image->draw_section(p, m_x, m_y, section);
    }
    draw_text(p, m_align, 0, 0, 0);
}
