// tcGuiListbox: hover row, SINGLE and MULTI selection rules, drawing of the visible rows.
#include "skin/tcGuiListbox.h"

#include "skin/tcBench.h"
#include "skin/tcControlDraw.h"
#include "skin/tcGuiImage.h"
#include "skin/tcSkinAttr.h"

#include <QPainter>

// A text offset of -12 in y sets the caption off from the top of the rows.
tcGuiListbox::tcGuiListbox(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiListbox)
{
    m_width = 50;
    m_height = 20;
    m_text_x = 0;
    m_text_y = -12;
    update_bounds();
    m_text_bounds = m_bounds;
}

// The list type is copied before copy_class_fields, because that method copies nothing when the
// types differ.
tcGuiObject* tcGuiListbox::clone(tcBench* bench) const
{
    auto* c = new tcGuiListbox(m_name, bench, m_id);
    c->copy_from(*this);
    c->m_list_type = m_list_type;
    c->copy_class_fields(*this);
    c->m_items = m_items;
    c->m_selected_index = m_selected_index;
    c->m_row_h = m_row_h;
    c->m_rows = m_rows;
    return c;
}

// Images and looks meant for one list type are never moved onto the other type.
void tcGuiListbox::copy_class_fields(const tcGuiObject& source)
{
    const auto& s = static_cast<const tcGuiListbox&>(source);
    if (s.m_list_type != m_list_type)
        return;
    m_clickable = s.m_clickable;
    m_look = s.m_look;
    m_image = s.m_image;
}

// The row height comes from the font's spacing, or 11 without a font record, and is at least 1 so
// the divisions below cannot divide by zero. For example, a height of 100 with 11-pixel rows gives
// 9 whole rows, and the last 1 pixel is left empty.
void tcGuiListbox::post_load()
{
    tcGuiObject::post_load();
    use_default_font();
    m_look.take_default_font(m_bench);
    // List boxes have no scroll bar; the image is finished but not drawn.
    if (m_image)
        m_image->post_load();
    m_row_h = m_look.font_rec ? m_look.font_rec->spacing : 11;
    if (m_row_h <= 0)
        m_row_h = 1;
    m_rows = m_height / m_row_h;
    update_bounds();
    layout_text(Qt::AlignHCenter | Qt::AlignVCenter);
}

// In a MULTI list the item's own flag is set, and an equal value returns early. In a SINGLE list,
// switching on selects i, while switching off clears only the current row: with row 2 selected,
// select(5, false) changes nothing. The callback runs only on a real change and only with notify.
void tcGuiListbox::select(int i, bool on, bool notify)
{
    if (!valid(i))
        return;
    if (m_list_type == kMulti) {
        if (m_items[i].selected == on)
            return;
        m_items[i].selected = on;
        if (notify && m_multi_cb)
            m_multi_cb(owner(), control_id(), i, on);
    } else {
        int next = m_selected_index;
        if (on)
            next = i;
        else if (i == m_selected_index)
            next = -1;
        if (next == m_selected_index)
            return;
        m_selected_index = next;
        if (notify && m_single_cb)
            m_single_cb(owner(), control_id(), m_selected_index);
    }
    if (m_visible)
        invalidate();
}

// Any disabled flag blocks the action, and so does the lack of a hover row. MULTI toggles the
// hover row. SINGLE only selects, so a click on the selected row leaves it selected.
void tcGuiListbox::select_action()
{
    if (m_disabled != 0 || !valid(m_hover_index))
        return;
    if (m_list_type == kMulti)
        select(m_hover_index, !m_items[m_hover_index].selected, true);
    else
        select(m_hover_index, true, true);
}

// Only a clickable list takes the press. The selection itself waits for the release.
bool tcGuiListbox::press(int, int)
{
    if (!m_clickable)
        return false;
    m_pressed = true;
    return true;
}

void tcGuiListbox::drag(int, int, int)
{}

// The action needs both the clickable flag and an accepted press. The pressed state is cleared
// either way.
void tcGuiListbox::release(int, int)
{
    if (m_clickable && m_pressed)
        select_action();
    m_pressed = false;
}

// The row is (y - m_y) / row height + m_first: 25 pixels down with 11-pixel rows is row 2 plus
// m_first. Points outside the box or past the last item give -1. Only a change of row repaints.
void tcGuiListbox::hover(int x, int y, int)
{
    int index = -1;
    if (hit(x, y) && m_row_h > 0) {
        const int i = (y - m_y) / m_row_h + m_first;
        if (valid(i))
            index = i;
    }
    if (index != m_hover_index) {
        m_hover_index = index;
        invalidate();
    }
}

// A double click selects even when the list is not clickable; only disabled flags stop it, in
// select_action.
void tcGuiListbox::double_click(int, int)
{
    select_action();
}

// Rows are drawn until m_rows or the end of the items. Selection colours win over the hover
// colours. A greyed list shows only its background. The caption and focus are drawn after restore,
// outside the clip to the box.
void tcGuiListbox::draw(QPainter* p)
{
    if (!m_visible)
        return;
    p->save();
    // Inside the part being repainted as well: past it, the text would lie twice on what was not repainted.
    p->setClipRect(m_bounds, Qt::IntersectClip);
    p->setFont(m_look.font);
    p->fillRect(m_bounds, QColor::fromRgba(m_look.colours.bg_list));
    if (!(m_disabled & kDisabledGreyed)) {
        for (int r = 0; r < m_rows && valid(m_first + r); ++r) {
            const int i = m_first + r;
            const bool selected = m_list_type == kMulti ? m_items[i].selected : i == m_selected_index;
            QRgb fg = m_look.colours.fg_list, bg = m_look.colours.bg_list;
            if (selected)
                fg = m_look.colours.fg_select, bg = m_look.colours.bg_select;
            else if (i == m_hover_index)
                fg = m_look.colours.fg_hilite, bg = m_look.colours.bg_hilite;
            const QRect row(m_x, m_y + r * m_row_h, m_width, m_row_h);
            p->fillRect(row, QColor::fromRgba(bg));
            p->setPen(QColor::fromRgba(fg));
            p->drawText(row.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        m_items[i].text);
        }
    }
    p->restore();
    draw_text_in(p, this, m_look.colours.fg);
    draw_focus(p);
}

namespace {
const tcSkinKeyword kListTypeWords[] = {
    {"SINGLE", tcGuiListbox::kSingle}, {"MULTI", tcGuiListbox::kMulti}, {}};
} // namespace

// The shared list look gets the first chance at each attribute; only the ones it does not take
// reach the list's own cases and the base.
void tcGuiListbox::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    if (m_look.apply_attr(kind, v, ctx))
        return;
    switch (kind) {
    case kAttrListType:
        ctx.keyword(kListTypeWords, v, m_list_type);
        break;
    case kAttrListSclickable:
        m_clickable = ctx.flag(v);
        break;
    default:
        tcGuiObject::apply_attr(kind, v, ctx);
    }
}
