// tcGuiKnob: value from drags and wheel steps, ring mask, drawing from the knob and ring strips.
#include "skin/tcGuiKnob.h"

#include "skin/tcControlDraw.h"
#include "skin/tcControlMath.h"
#include "skin/tcGuiImage.h"
#include "skin/tcSkinAttr.h"

#include <QPainter>

#include <algorithm>

// Starts with a range of 0 to 255 and a 20 x 20 size; post_load may replace the size with the
// image sections' size, so the text bounds here only serve until then.
tcGuiKnob::tcGuiKnob(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiKnob)
{
    m_min = 0;
    m_max = 255;
    m_width = 20;
    m_height = 20;
    update_bounds();
    m_text_bounds = m_bounds;
}

// copy_from and copy_class_fields carry the base state, the style and the image pointers, which
// stay shared with the source. The range, value and ring mask are copied here so the clone shows
// the same position at once.
tcGuiObject* tcGuiKnob::clone(tcBench* bench) const
{
    auto* c = new tcGuiKnob(m_name, bench, m_id);
    c->copy_from(*this);
    c->copy_class_fields(*this);
    c->m_min = m_min;
    c->m_max = m_max;
    c->m_value = m_value;
    c->m_ring_mask = m_ring_mask;
    return c;
}

void tcGuiKnob::copy_class_fields(const tcGuiObject& source)
{
    const auto& s = static_cast<const tcGuiKnob&>(source);
    m_style = s.m_style;
    m_kimage = s.m_kimage;
    m_limage = s.m_limage;
}

// The ring mask is worked out here from the loaded value and range, so the first draw already
// lights the right ring sections.
void tcGuiKnob::post_load()
{
    tcGuiObject::post_load();
    use_default_font();
    take_section_size(this, m_kimage);
    take_section_size(this, m_limage); // the ring decides the size when both exist
    m_ring_mask = knob_ring_mask(m_style, m_value, m_min, m_max);
    update_bounds();
    layout_text(Qt::AlignTop | Qt::AlignLeft);
}

void tcGuiKnob::set_value(int v)
{
    // Clamping to the smaller and larger bound also accepts a reversed range: with min 100 and max
    // 0, a value of 150 becomes 100. An unchanged value returns early, and the repaint happens
    // only while visible.
    v = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
    if (v == m_value)
        return;
    m_value = v;
    m_ring_mask = knob_ring_mask(m_style, m_value, m_min, m_max);
    if (m_visible)
        invalidate();
}

void tcGuiKnob::apply_step(int step)
{
    // The ring mask is recomputed even when the clamp leaves the value as it was. Only a real
    // change repaints and calls back: at 250 of 255, a step of 10 gives 255 and reports it, and
    // the next step reports nothing.
    const int v = std::clamp(m_value + step, std::min(m_min, m_max), std::max(m_min, m_max));
    const bool changed = v != m_value;
    m_value = v;
    m_ring_mask = knob_ring_mask(m_style, m_value, m_min, m_max);
    if (!changed)
        return;
    invalidate();
    if (m_value_cb)
        m_value_cb(owner(), control_id(), m_value);
}

// Refusing the press when editing is not allowed lets it go elsewhere. The press point becomes the
// first reference for drag deltas.
bool tcGuiKnob::press(int x, int y)
{
    if (!edit_allowed())
        return false;
    m_last_x = x;
    m_last_y = y;
    m_active = true;
    invalidate();
    return true;
}

void tcGuiKnob::drag(int x, int y, int modifiers)
{
    if (!edit_allowed())
        return;
    // Deltas are measured from the previous drag event, not from the press, so each event adds
    // only its own motion.
    const int dx = x - m_last_x;
    const int dy = m_last_y - y; // upwards positive
    m_last_x = x;
    m_last_y = y;
    int step = 0;
    // knob_drag_step decides from the deltas and modifiers whether this motion makes a step at
    // all.
    if (knob_drag_step(dx, dy, modifiers, &step))
        apply_step(step);
}

void tcGuiKnob::wheel(int step, int modifiers)
{
    if (!edit_allowed())
        return;
    apply_step(knob_wheel_step(step, modifiers));
}

// A release without an accepted press is ignored. Hover is taken again from the release point,
// since the pointer may have left the knob while dragging.
void tcGuiKnob::release(int x, int y)
{
    if (!m_active)
        return;
    m_active = false;
    m_hover = hit(x, y);
    invalidate();
}

void tcGuiKnob::draw(QPainter* p)
{
    if (!m_visible)
        return;
    // A greyed knob shows section 0 and no ring lights. The ring styles are every style from
    // kRingDot to kRingPan, so kSimple never draws a ring.
    const bool greyed = (m_disabled & kDisabledGreyed) != 0;
    const bool ring = m_style >= kRingDot && m_style <= kRingPan;
    if (m_kimage) {
        const int section = greyed ? 0 : knob_section(m_value, m_min, m_max, m_kimage->m_sections);
        m_kimage->draw_section(p, m_x, m_y, section);
    }
    if (ring && !greyed && m_limage) {
        // Each set bit of the 24-bit mask draws that ring section at the knob's origin, over the
        // knob picture. A bit beyond the ring image's section count draws the placeholder, because
        // draw_section rejects it.
        for (int bit = 0; bit < 24; ++bit) {
            if (m_ring_mask & (1u << bit))
                m_limage->draw_section(p, m_x, m_y, bit);
        }
    }
    draw_text(p, m_align, 0, 0, 0);
    draw_focus(p);
}

namespace {
const tcSkinKeyword kKnobStyleWords[] = {
    {"SIMPLE", tcGuiKnob::kSimple},          {"RING_DOT", tcGuiKnob::kRingDot},
    {"RING_BAR", tcGuiKnob::kRingBar},       {"RING_REBAR", tcGuiKnob::kRingRebar},
    {"RING_SPREAD", tcGuiKnob::kRingSpread}, {"RING_Q", tcGuiKnob::kRingQ},
    {"RING_PAN", tcGuiKnob::kRingPan},       {}};
} // namespace

// Attributes other than the style and the two images fall through to the base object.
void tcGuiKnob::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    switch (kind) {
    case kAttrKnobType:
        ctx.keyword(kKnobStyleWords, v, m_style);
        break;
    case kAttrKnobKimage:
        ctx.image(v, m_kimage);
        break;
    case kAttrKnobLimage:
        ctx.image(v, m_limage);
        break;
    default:
        tcGuiObject::apply_attr(kind, v, ctx);
    }
}
