// tcGuiSlider: thumb position and value kept in step, drags and wheel steps, rail and thumb drawing.
#include "skin/tcGuiSlider.h"

#include "skin/tcControlDraw.h"
#include "skin/tcControlMath.h"
#include "skin/tcGuiImage.h"
#include "skin/tcSkinAttr.h"

#include <cstring>

#include <algorithm>

tcGuiSlider::tcGuiSlider(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiSlider)
{
    // Defaults are a range of 0 to 255, a 40 by 100 size and a vertical slider.
    m_min = 0;
    m_max = 255;
    m_width = 40;
    m_height = 100;
    update_bounds();
    m_text_bounds = m_bounds;
}

tcGuiObject* tcGuiSlider::clone(tcBench* bench) const
{
    auto* c = new tcGuiSlider(m_name, bench, m_id);
    c->copy_from(*this);
    c->copy_class_fields(*this);
    c->m_min = m_min;
    c->m_max = m_max;
    // The value and thumb position are copied, so the clone shows the thumb in the same place.
    c->m_value = m_value;
    c->m_thumb_pos = m_thumb_pos;
    c->m_thumb_w = m_thumb_w;
    c->m_thumb_h = m_thumb_h;
    c->m_thumb_has_hover = m_thumb_has_hover;
    return c;
}

void tcGuiSlider::copy_class_fields(const tcGuiObject& source)
{
    const auto& s = static_cast<const tcGuiSlider&>(source);
    m_horizontal = s.m_horizontal;
    m_rail = s.m_rail;
    m_thumb = s.m_thumb;
}

tcSliderAxis tcGuiSlider::axis() const
{
    // The axis takes the rail length and the thumb extent along the slider's direction: the widths
    // when horizontal, the heights when vertical.
    return m_horizontal ? tcSliderAxis{true, m_width, m_thumb_w, m_min, m_max}
                        : tcSliderAxis{false, m_height, m_thumb_h, m_min, m_max};
}

void tcGuiSlider::post_load()
{
    // Clamping between the smaller and the larger end allows a reversed range, e.g. min 10, max 0
    // and value 20 give 10.
    m_value = std::clamp(m_value, std::min(m_min, m_max), std::max(m_min, m_max));
    tcGuiObject::post_load();
    use_default_font();
    take_section_size(this, m_rail);
    if (m_thumb) {
        m_thumb->post_load();
        // The thumb has a hover look only if its strip has more than one section.
        m_thumb_has_hover = m_thumb->m_sections > 1;
        const QSize s = image_section_size(m_thumb);
        m_thumb_w = s.width();
        m_thumb_h = s.height();
    }
    // The thumb is placed after the rail and thumb sizes are known, because the position depends
    // on them.
    m_thumb_pos = slider_position(axis(), m_value);
    update_bounds();
    layout_text(Qt::AlignTop | Qt::AlignLeft);
    m_loaded = true;
}

void tcGuiSlider::set_value(int v)
{
    v = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
    if (v == m_value)
        return;
    m_value = v;
    m_thumb_pos = slider_position(axis(), m_value);
    if (m_visible)
        invalidate();
}

void tcGuiSlider::move_by(int d, int modifiers)
{
    const tcSliderAxis a = axis();
    int v;
    if (modifiers & kModCtrl) {
        // With Ctrl, any movement becomes one value unit in its direction, whatever its size.
        v = m_value + std::clamp(d, -1, 1);
        m_thumb_pos = slider_position(a, v);
    } else {
        // The position keeps every pixel moved; the value follows it.
        m_thumb_pos += m_horizontal ? d : -d;
        v = slider_value(a, m_thumb_pos);
    }
    const int lo = std::min(m_min, m_max);
    const int hi = std::max(m_min, m_max);
    if (v < lo || v > hi) {
        // Past either end, both the value and the thumb are pulled back to that end, so the thumb
        // cannot drift off the rail.
        v = std::clamp(v, lo, hi);
        m_thumb_pos = slider_position(a, v);
    }
    if (v == m_value)
        return;
    m_value = v;
    invalidate();
    // The callback runs only after loading and only when the value has changed.
    if (m_loaded && m_value_cb)
        m_value_cb(owner(), control_id(), m_value);
}

bool tcGuiSlider::press(int x, int y)
{
    if (!edit_allowed())
        return false;
    m_last_x = x;
    m_last_y = y;
    m_active = true;
    if (m_thumb_has_hover)
        invalidate();
    return true;
}

void tcGuiSlider::drag(int x, int y, int modifiers)
{
    // d is positive for movement right or up; Shift multiplies it by 5.
    int d = m_horizontal ? x - m_last_x : m_last_y - y;
    m_last_x = x;
    m_last_y = y;
    if (modifiers & kModShift)
        d *= 5;
    move_by(d, modifiers);
}

void tcGuiSlider::wheel(int step, int modifiers)
{
    if (!edit_allowed())
        return;
    // A notch is 3 pixels; Shift makes it ten times that (30 pixels), Ctrl one value unit.
    move_by(step * 3 * ((modifiers & kModShift) ? 10 : 1), modifiers);
}

void tcGuiSlider::release(int x, int y)
{
    if (!m_active)
        return;
    m_active = false;
    // Hover is checked again at release because the pointer may have left the slider during the
    // drag.
    m_hover = hit(x, y);
    if (m_thumb_has_hover)
        invalidate();
}

void tcGuiSlider::draw(QPainter* p)
{
    if (!m_visible || !m_rail)
        return;
    const bool lit = m_active || m_hover;
    // The rail uses section 1 while pressed or hovered, capped at its last section, so a
    // one-section rail always draws section 0.
    m_rail->draw_section(p, m_x, m_y, std::min(lit ? 1 : 0, std::max(m_rail->m_sections - 1, 0)));
    if (m_thumb) {
        const bool greyed = (m_disabled & kDisabledGreyed) != 0;
        // A greyed slider draws its thumb at the lower end of the range.
        const int pos = greyed ? slider_position(axis(), std::min(m_min, m_max)) : m_thumb_pos;
        const int section = std::min(m_thumb_has_hover && lit ? 1 : 0, std::max(m_thumb->m_sections - 1, 0));
        // pos is the thumb centre, e.g. pos 50 and a 20 px thumb draw from m_x + 40.
        if (m_horizontal)
            m_thumb->draw_section(p, m_x + pos - m_thumb_w / 2, m_y, section);
        else
            m_thumb->draw_section(p, m_x, m_y + pos - m_thumb_h / 2, section);
    }
    draw_text(p, m_align, 0, 0, 0);
    draw_focus(p);
}

void tcGuiSlider::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    switch (kind) {
    case kAttrSliderDirection:
        // Any other direction text leaves the orientation as it was.
        if (std::strcmp(v, "vert") == 0)
            m_horizontal = false;
        else if (std::strcmp(v, "horz") == 0)
            m_horizontal = true;
        break;
    case kAttrSliderRail:
        ctx.image(v, m_rail);
        break;
    case kAttrSliderThumb:
        ctx.image(v, m_thumb);
        break;
    default:
        tcGuiObject::apply_attr(kind, v, ctx);
    }
}
