// tcGuiButton: press, drag-off and release with their press-state codes, autorepeat on the 100 ms
// tick, drawing by state group.
#include "skin/tcGuiButton.h"

#include "skin/tcControlDraw.h"
#include "skin/tcControlMath.h"
#include "skin/tcGuiImage.h"
#include "skin/tcSkinAttr.h"

tcGuiButton::tcGuiButton(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiButton)
{
    m_width = 50;
    m_height = 20;
    m_align = Qt::AlignHCenter | Qt::AlignVCenter;
    update_bounds();
    m_text_bounds = m_bounds;
}

tcGuiObject* tcGuiButton::clone(tcBench* bench) const
{
    auto* c = new tcGuiButton(m_name, bench, m_id);
    c->copy_from(*this);
    c->copy_class_fields(*this);
    // The state group and press shift are copied only by clone, not by copy_class_fields.
    c->m_state_group = m_state_group;
    c->m_press_shift = m_press_shift;
    return c;
}

void tcGuiButton::set_text_x(int v)
{
    m_text_x = v;
    m_text_x_set = true;
}

void tcGuiButton::set_text_y(int v)
{
    m_text_y = v;
    m_text_y_set = true;
}

void tcGuiButton::copy_class_fields(const tcGuiObject& source)
{
    const auto& s = static_cast<const tcGuiButton&>(source);
    m_image = s.m_image;
    m_text_x_set = s.m_text_x_set;
    m_text_y_set = s.m_text_y_set;
}

void tcGuiButton::post_load()
{
    tcGuiObject::post_load();
    use_default_font();
    // This runs before update_bounds, so the bounds use the size it settles from the image.
    take_section_size(this, m_image);
    update_bounds();
    // The anchor is settled before the text is measured, so the text bounds cover the drawn text.
    if (!m_text_x_set)
        m_text_x = (m_width - 2) / 2;
    if (!m_text_y_set)
        m_text_y = (m_height - 2) / 2;
    layout_text(m_align);
}

void tcGuiButton::report_press_state(int code)
{
    if (m_press_state_cb)
        m_press_state_cb(owner(), control_id(), code);
}

void tcGuiButton::click()
{
    if (m_click_cb)
        m_click_cb(owner(), control_id());
}

bool tcGuiButton::press(int, int)
{
    if (!edit_allowed())
        return false;
    // A second press while still held is accepted without resetting the repeat count or reporting
    // kPressed again.
    if (m_active)
        return true;
    m_repeat = 0;
    m_active = true;
    m_pressed = true;
    report_press_state(kPressed);
    invalidate();
    return true;
}

void tcGuiButton::drag(int x, int y, int)
{
    // Disabled buttons stop following the pointer, so the press state stays as it was.
    if (!m_active || m_disabled != 0)
        return;
    const bool inside = hit(x, y);
    // Leaving the button unpresses it but keeps the hold (m_active). Coming back presses it again
    // with a fresh repeat count and kDraggedOn.
    if (m_pressed && !inside) {
        m_pressed = false;
        report_press_state(kDraggedOff);
        invalidate();
    } else if (!m_pressed && inside) {
        m_pressed = true;
        m_repeat = 0;
        report_press_state(kDraggedOn);
        invalidate();
    }
}

void tcGuiButton::release(int x, int y)
{
    // The hold ends wherever the release happens. If the pointer was off the button, nothing is
    // reported and no click fires.
    m_active = false;
    m_hover = hit(x, y);
    if (!m_pressed) {
        invalidate();
        return;
    }
    m_pressed = false;
    report_press_state(kReleased);
    // button_release_clicks decides from the auto mode and the ticks counted whether this release
    // still clicks.
    if (button_release_clicks(m_auto_mode, m_repeat))
        click();
    invalidate();
}

void tcGuiButton::tick()
{
    if (!m_pressed || !m_auto_mode)
        return;
    // Ticks count only while pressed, so dragging off pauses autorepeat and dragging back on
    // restarts it from zero.
    ++m_repeat;
    if (button_repeat_clicks(m_repeat))
        click();
}

void tcGuiButton::draw(QPainter* p)
{
    if (!m_visible)
        return;
    // Three sections per group: normal, hovered and pressed. Group 2 while pressed gives section
    // 8.
    const int section = 3 * m_state_group + (m_pressed ? 2 : m_hover ? 1 : 0);
    draw_image_section(p, m_image, m_x, m_y, section);
    // Pressed text is offset by m_press_shift, which defaults to 2.
    draw_text(p, m_align, m_pressed ? m_press_shift : 0, 0, 0);
    draw_focus(p);
}

void tcGuiButton::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    if (kind == kAttrAutorepeat)
        set_auto_mode(ctx.flag(v));
    else
        tcGuiObject::apply_attr(kind, v, ctx);
}
