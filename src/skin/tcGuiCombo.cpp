// tcGuiCombo: arrow halves with hover and press looks, ROLL and USER steps with autoroll, the DROP
// popup, the entry dialog, drawing.
#include "skin/tcGuiCombo.h"

#include "skin/tcBench.h"
#include "skin/tcComboPopup.h"
#include "skin/tcControlDraw.h"
#include "skin/tcControlMath.h"
#include "skin/tcGuiImage.h"
#include "skin/tcSkinAttr.h"

#include <QPainter>

#include <algorithm>

tcGuiCombo::tcGuiCombo(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiCombo)
{
    m_width = 50;
    m_height = 20;
    m_text_x = 0;
    // By default the label sits 12 pixels above the combo; post_load restores this unless a
    // position was set.
    m_text_y = -12;
    update_bounds();
    m_text_bounds = m_bounds;
}

tcGuiCombo::~tcGuiCombo() = default;

tcGuiObject* tcGuiCombo::clone(tcBench* bench) const
{
    auto* c = new tcGuiCombo(m_name, bench, m_id);
    c->copy_from(*this);
    // The type is set before copy_class_fields, because that method copies nothing when the types
    // differ.
    c->m_combo_type = m_combo_type;
    c->copy_class_fields(*this);
    c->m_items = m_items;
    c->m_index = m_index;
    c->m_user_text = m_user_text;
    c->m_arrow_w = m_arrow_w;
    return c;
}

void tcGuiCombo::set_text_x(int v)
{
    m_text_x = v;
    m_text_x_set = true;
}

void tcGuiCombo::set_text_y(int v)
{
    m_text_y = v;
    m_text_y_set = true;
}

void tcGuiCombo::copy_class_fields(const tcGuiObject& source)
{
    const auto& s = static_cast<const tcGuiCombo&>(source);
    // A new combo is still USER while "inherit" applies ("type" comes later).
    if (s.m_combo_type != m_combo_type)
        return;
    m_look = s.m_look;
    m_drop_rows = s.m_drop_rows;
    m_reverse = s.m_reverse;
    m_auto_mode = s.m_auto_mode;
    // The entry settings come along: editable, units, pattern and double-clickable.
    m_entry = s.m_entry;
    m_image = s.m_image;
}

void tcGuiCombo::post_load()
{
    tcGuiObject::post_load();
    use_default_font();
    m_look.take_default_font(m_bench);
    // With an image, one section gives the arrow width and the combo height. The combo width stays
    // as set.
    if (m_image) {
        m_image->post_load();
        const QSize s = image_section_size(m_image);
        m_arrow_w = s.width();
        m_height = s.height();
    }
    update_bounds();
    // Without explicit set_text_x or set_text_y values, the label returns to (0, -12).
    if (!m_text_x_set)
        m_text_x = 0;
    if (!m_text_y_set)
        m_text_y = -12;
    layout_text(Qt::AlignHCenter | Qt::AlignVCenter);
}

void tcGuiCombo::hide()
{
    tcGuiObject::hide();
    // The drop popup is hidden with the combo so it does not stay on screen alone.
    if (m_popup)
        m_popup->hide();
}

bool tcGuiCombo::on_arrow(int x, int y) const
{
    // The arrow is the rightmost m_arrow_w pixels, edges included. For x 100, width 50 and arrow
    // 16, it covers x 134 to 150.
    return x >= m_x + m_width - m_arrow_w && x <= m_x + m_width && y >= m_y && y <= m_y + m_height;
}

void tcGuiCombo::hover(int x, int y, int)
{
    const bool inside = hit(x, y);
    bool upper = false, lower = false;
    // Off the arrow both halves are false. On the arrow exactly one is true.
    if (on_arrow(x, y)) {
        upper = on_upper(y);
        lower = !upper;
    }
    // The combo repaints only when hover or the lit half changes.
    const bool changed = inside != m_hover || upper != m_upper || lower != m_lower;
    m_hover = inside;
    m_upper = upper;
    m_lower = lower;
    if (changed)
        invalidate();
}

bool tcGuiCombo::press(int x, int y)
{
    // Presses on the text part are refused and left to the double click.
    if (!m_visible || !on_arrow(x, y) || !edit_allowed())
        return false;
    if (m_active)
        return true;
    // The half is fixed at the press; dragging only switches pressed on or off.
    m_upper = on_upper(y);
    m_lower = !m_upper;
    m_autoroll = 0;
    m_pressed = true;
    m_active = true;
    invalidate();
    return true;
}

void tcGuiCombo::drag(int x, int y, int)
{
    if (!m_active)
        return;
    const bool on = on_arrow(x, y);
    if (m_pressed && !on) {
        m_pressed = false;
        invalidate();
    } else if (!m_pressed && on) {
        m_pressed = true;
        m_autoroll = 0;
        invalidate();
    }
}

void tcGuiCombo::release(int x, int y)
{
    // Both flags clear wherever the release happens, but only a release on the arrow acts.
    m_pressed = false;
    m_active = false;
    if (on_arrow(x, y)) {
        if (m_combo_type == kRoll || m_combo_type == kUser) {
            // With autoroll, a hold past 5 ticks has already stepped in tick, so the release adds
            // nothing. A quick click always steps once.
            if (!m_auto_mode || m_autoroll <= 5) {
                const int step = combo_click_step(m_upper, m_reverse);
                // USER hands the step itself to the callback. ROLL moves the index and reports the
                // new index only when it changed.
                if (m_combo_type == kUser) {
                    if (m_step_cb)
                        m_step_cb(owner(), control_id(), step);
                } else {
                    const int i = combo_roll_index(m_index, step, int(m_items.size()));
                    if (i != m_index) {
                        m_index = i;
                        if (m_step_cb)
                            m_step_cb(owner(), control_id(), m_index);
                    }
                }
            }
        } else if (m_combo_type == kDrop && m_host) {
            open_popup();
        }
    }
    // The halves are cleared so the arrow draws unlit until the next hover.
    m_upper = false;
    m_lower = false;
    invalidate();
}

void tcGuiCombo::tick()
{
    if (!m_pressed || !m_auto_mode || (m_combo_type != kRoll && m_combo_type != kUser))
        return;
    ++m_autoroll;
    // combo_roll_step turns the tick count into a step. USER skips zero steps, and ROLL returns
    // when the index comes out unchanged.
    const int step = combo_roll_step(m_autoroll, m_upper, m_reverse);
    if (m_combo_type == kUser) {
        if (step != 0 && m_step_cb)
            m_step_cb(owner(), control_id(), step);
        return;
    }
    const int i = combo_roll_index(m_index, step, int(m_items.size()));
    if (i == m_index)
        return;
    m_index = i;
    invalidate();
    if (m_step_cb)
        m_step_cb(owner(), control_id(), m_index);
}

void tcGuiCombo::set_index(int i, bool notify)
{
    // Limited to 0 .. count - 1 in that order, so a combo without items ends at -1.
    i = std::min(std::max(i, 0), int(m_items.size()) - 1);
    if (i == m_index)
        return;
    m_index = i;
    // With notify false, program code sets the index without a callback.
    if (notify && m_step_cb)
        m_step_cb(owner(), control_id(), m_index);
    if (m_visible)
        invalidate();
}

void tcGuiCombo::set_user_text(const QString& text)
{
    // Only USER combos show this text; other types ignore it.
    if (m_combo_type != kUser || text == m_user_text)
        return;
    m_user_text = text;
    if (m_visible)
        invalidate();
}

void tcGuiCombo::open_popup()
{
    if (!m_bench)
        return;
    // The popup is made on the first open and kept, owned by the combo, for later opens.
    if (!m_popup)
        m_popup = std::make_unique<tcComboPopup>(this);
    tcComboListParams params;
    // The popup geometry is in widget coordinates: it opens below the combo, as wide as the combo,
    // with rows one combo high.
    params.x = m_bench->to_widget_x(m_x);
    params.y = m_bench->to_widget_y(m_y + m_height);
    params.width = m_bench->to_widget_x(m_width);
    params.row_height = m_bench->to_widget_y(m_height);
    params.rows = m_drop_rows;
    params.items = m_items;
    params.selected = m_index;
    params.scroll_width = m_arrow_w;
    params.font = m_look.font;
    params.colours = m_look.colours;
    params.image = m_image;
    m_popup->open(m_host, params);
}

void tcGuiCombo::double_click(int x, int)
{
    // A double click on the arrow is ignored; only the text part opens the entry dialog.
    if (!m_visible || x >= m_x + m_width - m_arrow_w)
        return;
    m_entry.double_click(this, m_edit_cb, m_dclick_cb);
}

void tcGuiCombo::draw(QPainter* p)
{
    if (!m_visible)
        return;
    // Saved so that the clip, font and pen set below do not apply to the label and focus drawn
    // after restore.
    p->save();
    // Inside the part being repainted as well: past it, the text would lie twice on what was not repainted.
    p->setClipRect(m_bounds, Qt::IntersectClip);
    p->setFont(m_look.font);
    p->fillRect(m_bounds, QColor::fromRgba(m_look.colours.bg));
    // A greyed combo shows only its background and arrow, with no text.
    if (!(m_disabled & kDisabledGreyed)) {
        QString shown;
        if (m_combo_type == kUser)
            shown = m_user_text;
        else if (m_index >= 0 && m_index < m_items.size())
            shown = m_items[m_index];
        p->setPen(QColor::fromRgba(m_look.colours.fg));
        // The text starts 3 pixels in and stops before the arrow. The width is clamped at 0 when
        // the arrow fills the combo.
        p->drawText(QRect(m_x + 3, m_y, std::max(m_width - 3 - m_arrow_w, 0), m_height),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
    // The sections are 0 idle, 1 upper lit, 2 lower lit, 3 upper pressed and 4 lower pressed.
    const int section = (m_upper ? 1 : m_lower ? 2 : 0) + (m_pressed && (m_upper || m_lower) ? 2 : 0);
    draw_image_section(p, m_image, m_x + m_width - m_arrow_w, m_y, section);
    p->restore();
    // The label of the combo sits outside it (above by default), in the combo's "fg".
    draw_text_in(p, this, m_look.colours.fg);
    draw_focus(p);
}

namespace {
// The empty entry ends the table.
const tcSkinKeyword kComboTypeWords[] = {
    {"DROP", tcGuiCombo::kDrop}, {"ROLL", tcGuiCombo::kRoll}, {"USER", tcGuiCombo::kUser}, {}};
} // namespace

bool tcListLook::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    if (kind >= kAttrListColour0 && kind <= kAttrListColourLast) {
        // Consecutive kinds from kAttrListColour0 map to these nine fields in this order, so the
        // kind range and this list must agree.
        QRgb tcListColours::*const fields[] = {
            &tcListColours::fg,        &tcListColours::bg,        &tcListColours::fg_list,
            &tcListColours::bg_list,   &tcListColours::fg_select, &tcListColours::bg_select,
            &tcListColours::fg_hilite, &tcListColours::bg_hilite, &tcListColours::bg_rail};
        colours.*fields[kind - kAttrListColour0] = ctx.colour(v);
        return true;
    }
    if (kind == kAttrDropFont || kind == kAttrListItemFont) {
        // An unknown font leaves the current one, but the kind still counts as handled.
        if (tcFontRecord* f = ctx.font(v)) {
            font_rec = f;
            font = f->font;
        }
        return true;
    }
    return false;
}

void tcListLook::take_default_font(tcBench* bench)
{
    // An explicit font attribute takes priority. Otherwise the bench's GQGUI_HFONT is used, if it
    // exists.
    if (font_rec || !bench)
        return;
    font_rec = bench->find_font(QStringLiteral("GQGUI_HFONT"));
    if (font_rec)
        font = font_rec->font;
}

void tcGuiCombo::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    // The list look is tried first, then the entry attributes, then the combo kinds below, then
    // the base object.
    if (m_look.apply_attr(kind, v, ctx) || m_entry.apply_attr(kind, v, ctx))
        return;
    switch (kind) {
    case kAttrComboType:
        ctx.keyword(kComboTypeWords, v, m_combo_type);
        break;
    case kAttrComboReverse:
        m_reverse = ctx.flag(v);
        break;
    case kAttrComboAutoroll:
        set_auto_mode(ctx.flag(v));
        break;
    case kAttrDropRows:
        // The row count is held to the kBoundDropRows range; the combo's name is passed along with
        // it.
        m_drop_rows = ctx.bounded(ctx.number(v), kBoundDropRows, m_name);
        break;
    default:
        tcGuiObject::apply_attr(kind, v, ctx);
    }
}
