// tcGuiCheckBox: press tracking, toggle on release, drawing by state.
#include "skin/tcGuiCheckBox.h"

#include "skin/tcControlDraw.h"
#include "skin/tcGuiImage.h"

tcGuiCheckBox::tcGuiCheckBox(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiCheckBox)
{
    m_width = 20;
    m_height = 20;
    update_bounds();
    m_text_bounds = m_bounds;
}

tcGuiObject* tcGuiCheckBox::clone(tcBench* bench) const
{
    auto* c = new tcGuiCheckBox(m_name, bench, m_id);
    c->copy_from(*this);
    c->copy_class_fields(*this);
    // The checked state is copied only by clone; copy_class_fields takes just the image.
    c->m_checked = m_checked;
    return c;
}

void tcGuiCheckBox::copy_class_fields(const tcGuiObject& source)
{
    m_image = static_cast<const tcGuiCheckBox&>(source).m_image;
}

void tcGuiCheckBox::post_load()
{
    tcGuiObject::post_load();
    use_default_font();
    take_section_size(this, m_image);
    update_bounds();
    layout_text(Qt::AlignTop | Qt::AlignLeft);
}

void tcGuiCheckBox::set_checked(bool on)
{
    // An unchanged state is a no-op, and a hidden box changes without a repaint.
    if (on == m_checked)
        return;
    m_checked = on;
    if (m_visible)
        invalidate();
}

int check_section(bool on, bool pressed, bool hovered, int disabled)
{
    // A greyed box ignores the checked and pressed states.
    if (disabled & kDisabledGreyed)
        return hovered ? 1 : 0;
    // For example, checked and hovered gives 3 + 1 = 4, and checked and pressed gives 5. Pressed
    // wins over hovered.
    return (on ? 3 : 0) + (pressed ? 2 : hovered ? 1 : 0);
}

void track_press(tcGuiObject* o, int x, int y)
{
    const bool inside = o->hit(x, y);
    // The box repaints only when the pressed state flips, so moves inside the box cost nothing.
    if (o->m_pressed != inside) {
        o->m_pressed = inside;
        o->invalidate();
    }
}

bool begin_press(tcGuiObject* o)
{
    if (!o->edit_allowed())
        return false;
    // A press while already pressed is still accepted, without a repaint.
    if (!o->m_pressed) {
        o->m_pressed = true;
        o->invalidate();
    }
    return true;
}

bool tcGuiCheckBox::press(int, int)
{
    return begin_press(this);
}

void tcGuiCheckBox::drag(int x, int y, int)
{
    track_press(this, x, y);
}

void tcGuiCheckBox::release(int x, int y)
{
    // Hover is updated first, so the look after release matches where the pointer is.
    m_hover = hit(x, y);
    // If the pointer was dragged off, m_pressed is already false and the release does not toggle.
    if (!m_pressed)
        return;
    m_pressed = false;
    // The box toggles before the callback, so the callback receives the new state.
    m_checked = !m_checked;
    if (m_toggle_cb)
        m_toggle_cb(owner(), control_id(), m_checked ? 1 : 0);
    invalidate();
}

void tcGuiCheckBox::draw(QPainter* p)
{
    if (!m_visible)
        return;
    if (m_image)
        m_image->draw_section(p, m_x, m_y, check_section(m_checked, m_pressed, m_hover, m_disabled));
    draw_text(p, m_align, 0, 0, 0);
    draw_focus(p);
}
