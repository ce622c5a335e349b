// tcGuiDisplay: fitting and padding, marquee on the shared tick, alarm colour sets, entry dialog.
#include "skin/tcGuiDisplay.h"

#include "skin/tcBench.h"
#include "skin/tcControlMath.h"
#include "skin/tcSkinAttr.h"

#include <cstring>

#include <QPainter>

#include <algorithm>

tcGuiDisplay::tcGuiDisplay(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiDisplay)
{
    // The default 10 by 10 size must reach m_bounds through update_bounds before m_text_bounds
    // copies it, so the text area starts as the whole object.
    m_width = 10;
    m_height = 10;
    m_align = Qt::AlignHCenter | Qt::AlignVCenter;
    m_text_flags = Qt::TextSingleLine | Qt::TextDontClip | Qt::TextIncludeTrailingSpaces;
    update_bounds();
    m_text_bounds = m_bounds;
}

tcGuiObject* tcGuiDisplay::clone(tcBench* bench) const
{
    // copy_class_fields carries only skin settings, so the shown text, character count, alarm
    // state and marquee cycle are copied here; the marquee offset and delay are not, so the
    // clone's marquee starts from offset 0.
    auto* c = new tcGuiDisplay(m_name, bench, m_id);
    c->copy_from(*this);
    c->copy_class_fields(*this);
    c->m_chars = m_chars;
    c->m_shown = m_shown;
    c->m_alarm = m_alarm;
    c->m_marquee_cycle = m_marquee_cycle;
    return c;
}

void tcGuiDisplay::set_text_x(int v)
{
    m_text_x = v;
    // The flag keeps post_load from moving the text anchor back to the centre.
    m_text_x_set = true;
}

void tcGuiDisplay::set_text_y(int v)
{
    m_text_y = v;
    m_text_y_set = true;
}

void tcGuiDisplay::copy_class_fields(const tcGuiObject& source)
{
    // The source must be a tcGuiDisplay: the cast is unchecked.
    const auto& s = static_cast<const tcGuiDisplay&>(source);
    m_max_chars = s.m_max_chars;
    m_pad = s.m_pad;
    m_fg = s.m_fg;
    m_bg = s.m_bg;
    m_fg_error = s.m_fg_error;
    m_bg_error = s.m_bg_error;
    m_fg_warn = s.m_fg_warn;
    m_bg_warn = s.m_bg_warn;
    m_transparent = s.m_transparent;
    m_transparent_error = s.m_transparent_error;
    m_transparent_warn = s.m_transparent_warn;
    m_auto_mode = s.m_auto_mode;
    m_entry = s.m_entry;
    m_text_x_set = s.m_text_x_set;
    m_text_y_set = s.m_text_y_set;
}

void tcGuiDisplay::fit(const QString& source)
{
    // Comparing with the current shown text means an unchanged result never repaints, and a hidden
    // display only stores the new text.
    const QString shown = display_fit(source, m_chars, m_pad);
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (m_visible)
        invalidate();
}

void tcGuiDisplay::reset_marquee()
{
    m_marquee_offset = 0;
    // tick wraps the offset back to 0 when it reaches this cycle, which comes from the full text.
    m_marquee_cycle = marquee_cycle(m_text);
}

void tcGuiDisplay::set_text(const QString& text)
{
    // Setting the same text again returns here, so it neither restarts the marquee nor refits.
    if (text == m_text)
        return;
    m_text = text;
    reset_marquee();
    fit(m_text);
}

void tcGuiDisplay::set_alarm_state(int s)
{
    if (s == m_alarm)
        return;
    m_alarm = s;
    if (m_visible)
        invalidate();
}

void tcGuiDisplay::tick()
{
    // Scrolling runs only in marquee mode and only for text longer than the display, so with 8
    // characters a 12-character text scrolls and an 8-character text stays still.
    if (!m_auto_mode || m_text.size() <= m_chars)
        return;
    // The clamp keeps the delay within 0 to 2. From the start value 0 the first tick advances at
    // once; after that, from 2, one tick brings it to 1 and returns, and the next brings it to 0
    // and advances.
    m_marquee_delay = std::clamp(m_marquee_delay - 1, 0, 2);
    if (m_marquee_delay != 0)
        return;
    // One character every second tick: 200 ms with the 100 ms animation timer.
    m_marquee_delay = 2;
    // With a cycle of 7 the offset runs 1 to 6, then 0.
    if (++m_marquee_offset >= m_marquee_cycle)
        m_marquee_offset = 0;
    fit(marquee_window(m_text, m_marquee_offset, m_chars, false));
}

void tcGuiDisplay::post_load()
{
    tcGuiObject::post_load();
    use_default_font(true);
    update_bounds();
    if (!m_text_x_set)
        m_text_x = m_width / 2;
    if (!m_text_y_set)
        m_text_y = m_height / 2;
    // A configured maxchars takes effect only here, at load; then the marquee restarts and the
    // text is refitted to the new width.
    if (m_max_chars != m_chars) {
        m_chars = m_max_chars;
        reset_marquee();
        fit(m_text);
    }
    layout_text(Qt::AlignTop | Qt::AlignLeft);
}

void tcGuiDisplay::draw(QPainter* p)
{
    if (!m_visible)
        return;
    // Any alarm value other than error or warning uses the normal colour set.
    QRgb fg = m_fg, bg = m_bg;
    bool transparent = m_transparent;
    if (m_alarm == kError) {
        fg = m_fg_error, bg = m_bg_error, transparent = m_transparent_error;
    } else if (m_alarm == kWarning) {
        fg = m_fg_warn, bg = m_bg_warn, transparent = m_transparent_warn;
    }
    p->save();
    // Inside the part being repainted as well: past it, the text would lie twice on what was not repainted.
    p->setClipRect(m_bounds, Qt::IntersectClip);
    p->setFont(m_font);
    if (!transparent)
        p->fillRect(m_bounds, QColor::fromRgba(bg));
    // A greyed display still fills its background but draws no text.
    if (!(m_disabled & kDisabledGreyed)) {
        p->setPen(QColor::fromRgba(fg));
        p->setBackgroundMode(Qt::TransparentMode);
        // The zero-size rectangle, with no clipping, anchors the text to the point (m_x +
        // m_text_x, m_y + m_text_y), and m_align places the text around that point.
        p->drawText(QRect(m_x + m_text_x, m_y + m_text_y, 0, 0), int(m_align) | m_text_flags, m_shown);
    }
    p->restore();
    draw_focus(p);
}

void tcGuiDisplay::double_click(int, int)
{
    m_entry.double_click(this, m_edit_cb, m_dclick_cb);
}

void tcGuiDisplay::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    if (m_entry.apply_attr(kind, v, ctx))
        return;
    switch (kind) {
    case kAttrMaxchars:
        // Only stored here; post_load copies it into the character count.
        m_max_chars = ctx.bounded(ctx.number(v), kBoundMaxChars, m_name);
        break;
    case kAttrPad:
        m_pad = ctx.flag(v);
        break;
    case kAttrMarquee:
        set_auto_mode(ctx.flag(v));
        break;
    case kAttrDispFg:
        m_fg = ctx.colour(v);
        break;
    case kAttrDispBg:
        m_bg = ctx.colour(v);
        // Transparency comes from the literal word, besides whatever colour ctx.colour makes of
        // it.
        m_transparent = std::strcmp(v, "TRANSPARENT") == 0;
        break;
    case kAttrDispFgError:
        m_fg_error = ctx.colour(v);
        break;
    case kAttrDispBgError:
        m_bg_error = ctx.colour(v);
        m_transparent_error = std::strcmp(v, "TRANSPARENT") == 0;
        break;
    case kAttrDispFgWarn:
        m_fg_warn = ctx.colour(v);
        break;
    case kAttrDispBgWarn:
        m_bg_warn = ctx.colour(v);
        m_transparent_warn = std::strcmp(v, "TRANSPARENT") == 0;
        break;
    default:
        tcGuiObject::apply_attr(kind, v, ctx);
    }
}
