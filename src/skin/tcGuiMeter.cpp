// tcGuiMeter: capacity, skin configuration, level tables at load, bar drawing and level updates
// that repaint only the bars.
#include "skin/tcGuiMeter.h"

#include "skin/tcBench.h"
#include "skin/tcControlDraw.h"
#include "skin/tcGuiImage.h"
#include "skin/tcSkinAttr.h"

#include <cstdlib>

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <utility>

// One channel limit shared by all meters. Each meter fixes its capacity from it when built, so a
// later change affects only meters built afterwards.
int tcGuiMeter::s_max_chans = 2;

namespace {
constexpr int kLabelFlags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip;
} // namespace

// Zero or a negative count is raised to 1, so a meter always has room for at least one channel.
void tcGuiMeter::set_max_chans(int n)
{
    s_max_chans = n > 0 ? n : 1;
}

int tcGuiMeter::max_chans()
{
    return s_max_chans;
}

// Every per-channel vector is sized to the capacity. Bars and overload lights default to 10 pixels
// apart: channel 2 sits at x 20.
tcGuiMeter::tcGuiMeter(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiMeter), m_channels(s_max_chans), m_capacity(s_max_chans)
{
    m_width = 15;
    m_height = 250;
    m_text_x = 0;
    m_text_y = 0;
    m_bar_x.resize(m_capacity);
    m_bar_y.assign(m_capacity, 0);
    m_ovr_x.resize(m_capacity);
    m_ovr_y.assign(m_capacity, 0);
    for (int i = 0; i < m_capacity; ++i) {
        m_bar_x[i] = 10 * i;
        m_ovr_x[i] = 10 * i;
    }
    m_level.assign(m_capacity, 0);
    m_peak.assign(m_capacity, 0);
    m_overload.assign(m_capacity, 0);
    update_bounds();
    m_text_bounds = m_bounds;
}

// The tables, ticks and section sizes worked out in post_load are copied too, so the clone can
// draw without loading again.
tcGuiObject* tcGuiMeter::clone(tcBench* bench) const
{
    auto* c = new tcGuiMeter(m_name, bench, m_id);
    c->copy_from(*this);
    c->copy_class_fields(*this);
    c->m_tables = m_tables;
    c->m_tick_v = m_tick_v;
    c->m_tick_h = m_tick_h;
    c->m_bar_w = m_bar_w;
    c->m_bar_h = m_bar_h;
    c->m_ovr_w = m_ovr_w;
    c->m_ovr_h = m_ovr_h;
    return c;
}

// Clamped to 0 to capacity: with a capacity of 2, a request for 4 channels gives 2.
void tcGuiMeter::set_channels(int n)
{
    m_channels = std::max(0, std::min(n, m_capacity));
}

// A channel outside the capacity is ignored, so the position vectors are never indexed out of
// range.
void tcGuiMeter::set_bar_pos(int ch, int x, int y, int ovrx, int ovry)
{
    if (ch < 0 || ch >= m_capacity)
        return;
    m_bar_x[ch] = x;
    m_bar_y[ch] = y;
    m_ovr_x[ch] = ovrx;
    m_ovr_y[ch] = ovry;
}

// Positions are copied only for channels both meters have room for. The channel count is cut to
// this meter's capacity, since the source may have been built under a larger limit.
void tcGuiMeter::copy_class_fields(const tcGuiObject& source)
{
    const auto& s = static_cast<const tcGuiMeter&>(source);
    m_peak_thickness = s.m_peak_thickness;
    m_labels_placed = s.m_labels_placed;
    const int both = std::min(m_capacity, s.m_capacity);
    for (int i = 0; i < both; ++i) {
        m_bar_x[i] = s.m_bar_x[i];
        m_bar_y[i] = s.m_bar_y[i];
        m_ovr_x[i] = s.m_ovr_x[i];
        m_ovr_y[i] = s.m_ovr_y[i];
    }
    m_bar_image = s.m_bar_image;
    m_ovr_image = s.m_ovr_image;
    m_bg_image = s.m_bg_image;
    m_style = s.m_style;
    m_clip = s.m_clip;
    m_vertical = s.m_vertical;
    m_ticks = s.m_ticks;
    m_channels = std::min(s.m_channels, m_capacity);
}

// A bar or overload image without 6 sections only logs a warning; loading goes on. The ticks are
// built after the bar size is known, because they are laid along it. A background image sets the
// meter's size. The cached label box is dropped so it is measured again.
void tcGuiMeter::post_load()
{
    tcGuiObject::post_load();
    use_default_font();
    if (m_bar_image) {
        if (m_bar_image->m_sections != 6)
            log_load_message("WARNING: Meter bar image does not have 6 sections.");
        m_bar_image->post_load();
        const QSize s = image_section_size(m_bar_image);
        m_bar_w = s.width();
        m_bar_h = s.height();
    }
    build_meter_ticks(m_tick_v, m_tick_h, m_bar_w, m_bar_h, m_vertical);
    if (m_ovr_image) {
        if (m_ovr_image->m_sections != 6)
            log_load_message("WARNING: Meter ovr image does not have 6 sections.");
        m_ovr_image->post_load();
        const QSize s = image_section_size(m_ovr_image);
        m_ovr_w = s.width();
        m_ovr_h = s.height();
    }
    if (m_bg_image) {
        m_bg_image->post_load();
        m_width = m_bg_image->m_width;
        m_height = m_bg_image->m_height;
    }
    build_meter_tables(m_tables, m_bar_w, m_bar_h, m_vertical);
    m_labels_box = QRect();
    update_bounds();
    layout_text(Qt::AlignTop | Qt::AlignLeft);
}

// A table value below 0 draws section A whole. Otherwise the bar is split at t, with each part cut
// from the matching rows or columns of its section.
void tcGuiMeter::draw_channel(QPainter* p, int i) const
{
    const int ox = m_x + m_bar_x[i];
    const int oy = m_y + m_bar_y[i];
    const int w = m_bar_w;
    const int l = m_bar_h;
    const tcMeterSections sec = meter_bar_sections(m_style);
    if (!m_bar_image) {
        tcGuiImage::draw_placeholder(p, ox, oy);
    } else {
        // For a vertical bar 100 rows long with t = 30, rows 0 to 29 come from unlit section A,
        // and rows 30 to 99 from lit section B, starting at oy + 30. A horizontal bar is lit from
        // the left.
        const int t = table_at(m_level[i]);
        if (t < 0) {
            m_bar_image->draw_section(p, ox, oy, sec.a);
        } else if (m_vertical) {
            // Unlit rows 0..t-1 from section A on top, lit rows t..L-1 from section B below.
            if (t > 0)
                m_bar_image->draw_section_part(p, ox, oy, sec.a, 0, 0, w, std::min(t, l));
            if (t < l)
                m_bar_image->draw_section_part(p, ox, oy + t, sec.b, 0, t, w, l - t);
        } else {
            // Lit columns 0..t-1 from section B, the rest from section A.
            if (t < w)
                m_bar_image->draw_section_part(p, ox + t, oy, sec.a, t, 0, w - t, l);
            if (t > 0)
                m_bar_image->draw_section_part(p, ox, oy, sec.b, 0, 0, std::min(t, w), l);
        }
        // The peak is a band m_peak_thickness thick, cut from the lit section at the peak's table
        // position.
        if (meter_has_peak(m_style) && m_peak[i] != kMeterNoPeak) {
            const int tp = table_at(m_peak[i]);
            if (m_vertical)
                m_bar_image->draw_section_part(p, ox, oy + tp, sec.b, 0, tp, w, m_peak_thickness);
            else
                m_bar_image->draw_section_part(p, ox + tp, oy, sec.b, tp, 0, m_peak_thickness, l);
        }
    }
    // Overload lights are drawn only with clip on; an overloaded channel shows section a of the
    // overload pair, otherwise section b.
    if (m_clip && m_ovr_image) {
        const tcMeterSections ovr = meter_ovr_sections(m_style);
        m_ovr_image->draw_section(p, m_x + m_ovr_x[i], m_y + m_ovr_y[i], m_overload[i] ? ovr.a : ovr.b);
    }
}

// Draws the background, then each active channel, then the scale labels, which need both ticks and
// a placed text position.
void tcGuiMeter::draw(QPainter* p)
{
    if (!m_visible)
        return;
    if (m_bg_image)
        m_bg_image->draw_whole(p, m_x, m_y);
    for (int i = 0; i < m_channels; ++i)
        draw_channel(p, i);
    if (m_ticks && m_labels_placed) {
        const tcMeterStyle& style = meter_style(m_style);
        // The bench's default font is used when there is a bench, otherwise the meter's own font;
        // labels_rect gets the same font so its cache matches.
        const QFont& font = m_bench ? m_bench->default_font() : m_font;
        // A repaint of the bars alone leaves the scale as it is: laying out its texts would be most of the
        // cost of a meter frame.
        if (p->hasClipping() &&
            !labels_rect(font, p->device()).intersects(p->clipBoundingRect().toAlignedRect()))
            return;
        p->save();
        p->setFont(font);
        p->setPen(QColor::fromRgba(m_text_color));
        p->setBackgroundMode(Qt::TransparentMode);
        for (int k = 0; k < kMeterTicks; ++k) {
            const QRect at(m_x + m_text_x + m_tick_h[k], m_y + m_text_y + m_tick_v[k], 0, 0);
            p->drawText(at, kLabelFlags, QString::fromLatin1(style.labels[k]));
        }
        p->restore();
    }
}

// The box is cached relative to the meter and moved to m_x, m_y only on return, so moving the
// meter keeps the cache. A change of font or of the device's dpi (0 without a device) measures it
// again.
QRect tcGuiMeter::labels_rect(const QFont& font, QPaintDevice* device) const
{
    const int dpi = device ? device->logicalDpiY() : 0;
    if (font != m_labels_font || dpi != m_labels_dpi || !m_labels_box.isValid()) {
        // The rectangle each text is laid out in, with a margin for overhangs and antialiasing.
        constexpr int kInkMargin = 3;
        const tcMeterStyle& style = meter_style(m_style);
        const QFontMetrics fm(font, device);
        QRect box;
        for (int k = 0; k < kMeterTicks; ++k) {
            const QRect at(m_text_x + m_tick_h[k], m_text_y + m_tick_v[k], 0, 0);
            box = box.united(fm.boundingRect(at, kLabelFlags, QString::fromLatin1(style.labels[k])));
        }
        m_labels_font = font;
        m_labels_dpi = dpi;
        m_labels_box = box.adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
    }
    return m_labels_box.translated(m_x, m_y);
}

// The union over the active channels of each bar and, with clip on, each overload light; it is
// empty when there are no channels.
QRect tcGuiMeter::bars_rect() const
{
    QRect r;
    for (int i = 0; i < m_channels; ++i) {
        r = r.united(QRect(m_x + m_bar_x[i], m_y + m_bar_y[i], m_bar_w, m_bar_h));
        if (m_clip)
            r = r.united(QRect(m_x + m_ovr_x[i], m_y + m_ovr_y[i], m_ovr_w, m_ovr_h));
    }
    return r;
}

// The boundary between the unlit and lit parts, kept within the bar. With a length of 100, t = -1
// gives 100 for a vertical bar and 0 for a horizontal one, which matches drawing section A whole,
// and t = 150 gives 100.
int tcGuiMeter::bar_edge(int t) const
{
    // Section A is drawn whole for t < 0: every row of a vertical bar, from column 0 of a horizontal one.
    const int length = m_vertical ? m_bar_h : m_bar_w;
    if (t < 0)
        return m_vertical ? length : 0;
    return std::min(t, length);
}

// Both ends are clamped to the bar, and a span with from >= to is empty. For a vertical bar, from
// 30 to 45 covers rows 30 to 44.
QRect tcGuiMeter::bar_span(int i, int from, int to) const
{
    const int length = m_vertical ? m_bar_h : m_bar_w;
    from = std::clamp(from, 0, length);
    to = std::clamp(to, 0, length);
    if (from >= to)
        return {};
    const int ox = m_x + m_bar_x[i];
    const int oy = m_y + m_bar_y[i];
    return m_vertical ? QRect(ox, oy + from, m_bar_w, to - from) : QRect(ox + from, oy, to - from, m_bar_h);
}

// Only the pixels that moved are returned: the strip between the old and new edge, and both the
// old and new peak bands. Without a bar image, the whole bar is returned whenever the level or
// peak changed. The overload light is added when its state flipped.
QRegion tcGuiMeter::changed_parts(int i, uint8_t old_level, uint8_t old_peak, uint8_t old_overload) const
{
    QRegion parts;
    if (!m_bar_image) {
        if (old_level != m_level[i] || old_peak != m_peak[i])
            parts += QRect(m_x + m_bar_x[i], m_y + m_bar_y[i], m_bar_w, m_bar_h); // the placeholder's place
    } else {
        const int a = bar_edge(table_at(old_level));
        const int b = bar_edge(table_at(m_level[i]));
        parts += bar_span(i, std::min(a, b), std::max(a, b));
        if (meter_has_peak(m_style) && old_peak != m_peak[i]) {
            for (uint8_t peak : {old_peak, m_peak[i]}) {
                if (peak != kMeterNoPeak) {
                    const int tp = table_at(peak);
                    parts += bar_span(i, tp, tp + m_peak_thickness);
                }
            }
        }
    }
    if (m_clip && old_overload != m_overload[i])
        parts += QRect(m_x + m_ovr_x[i], m_y + m_ovr_y[i], m_ovr_w, m_ovr_h);
    return parts;
}

// The level, peak and overload arrays must each hold at least m_channels entries. The first loop
// stops at the first difference, and returns before anything is stored when no channel changed or
// no repaint is possible.
void tcGuiMeter::set_levels(const uint8_t* levels, const uint8_t* peaks, const uint8_t* overloads)
{
    bool changed = false;
    for (int i = 0; i < m_channels && !changed; ++i) {
        const uint8_t ovr = overloads[i] ? 1 : 0;
        changed = levels[i] != m_level[i] || peaks[i] != m_peak[i] || ovr != m_overload[i];
    }
    if (!changed || !m_visible || !m_host)
        return;
    // Overload values are kept as 0 or 1, so any nonzero input counts as the same state. While the
    // bench is scaling, the whole meter is invalidated instead of the rectangle.
    QRect parts;
    for (int i = 0; i < m_channels; ++i) {
        const uint8_t old_level = std::exchange(m_level[i], levels[i]);
        const uint8_t old_peak = std::exchange(m_peak[i], peaks[i]);
        const uint8_t old_overload = std::exchange(m_overload[i], uint8_t(overloads[i] ? 1 : 0));
        parts |= changed_parts(i, old_level, old_peak, old_overload).boundingRect();
    }
    // One rectangle round what moved: each rectangle of a repaint is a pass over the face, so a rectangle per
    // channel would cost more than the pixels it spares.
    if (m_bench && m_bench->scaling())
        invalidate();
    else if (!parts.isEmpty())
        m_host->update(parts);
}

namespace {
const tcSkinKeyword kMeterStyleWords[] = {{"VU30", tcGuiMeter::kVU30},     {"VU40", tcGuiMeter::kVU40},
                                          {"VU60", tcGuiMeter::kVU60},     {"VUFS30", tcGuiMeter::kVUFS30},
                                          {"VUFS40", tcGuiMeter::kVUFS40}, {"VUFS60", tcGuiMeter::kVUFS60},
                                          {"GR15", tcGuiMeter::kGR15},     {"GR20", tcGuiMeter::kGR20},
                                          {"GR30", tcGuiMeter::kGR30},     {}};
} // namespace

// The cached label box is dropped on every attribute. The bar attributes are only gathered into
// m_pending_bar; end_bar_pos applies them as one position.
void tcGuiMeter::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    m_labels_box = QRect(); // style, text place or ticks may change
    switch (kind) {
    case kAttrBarCh:
        m_pending_bar.ch = ctx.number(v);
        break;
    case kAttrBarX:
        m_pending_bar.x = ctx.number(v);
        break;
    case kAttrBarY:
        m_pending_bar.y = ctx.number(v);
        break;
    case kAttrBarOvrx:
        m_pending_bar.ovrx = ctx.number(v);
        break;
    case kAttrBarOvry:
        m_pending_bar.ovry = ctx.number(v);
        break;
    case kAttrMeterTextX:
        set_text_x(ctx.number(v));
        m_labels_placed = true;
        break;
    case kAttrMeterTextY:
        set_text_y(ctx.number(v));
        m_labels_placed = true;
        break;
    case kAttrMeterBg:
        ctx.image(v, m_bg_image);
        break;
    case kAttrMeterBar:
        ctx.image(v, m_bar_image);
        break;
    case kAttrMeterOvr:
        ctx.image(v, m_ovr_image);
        break;
    case kAttrMeterStyle:
        ctx.keyword(kMeterStyleWords, v, m_style);
        break;
    case kAttrMeterClip:
        m_clip = ctx.int_flag(v);
        break;
    case kAttrMeterVertical:
        m_vertical = ctx.int_flag(v);
        break;
    case kAttrMeterTicks:
        m_ticks = ctx.int_flag(v);
        break;
    case kAttrMeterChannels: {
        // Exceeding the limit logs an error, but set_channels still cuts the count to this meter's
        // capacity.
        const int n = std::atoi(v); // "4x" counts 4, "x4" counts 0
        if (n > max_chans())
            ctx.warn(m_name, "ERROR: Maximimum meter channels exceeded, use tcGuiMeter::set_max_chans()");
        set_channels(n);
        break;
    }
    default:
        tcGuiObject::apply_attr(kind, v, ctx);
    }
}

// Each bar block starts from the defaults, so values from the previous block do not carry over.
void tcGuiMeter::begin_bar_pos()
{
    m_pending_bar = {};
}

// A channel number outside the capacity is dropped by set_bar_pos.
void tcGuiMeter::end_bar_pos()
{
    set_bar_pos(m_pending_bar.ch, m_pending_bar.x, m_pending_bar.y, m_pending_bar.ovrx, m_pending_bar.ovry);
}
