// tcGuiRadioGroup and tcGuiRadioItem: item placement at load, selection, choice reporting, drawing.
#include "skin/tcGuiRadioGroup.h"

#include "skin/tcBench.h"
#include "skin/tcControlDraw.h"
#include "skin/tcGuiCheckBox.h"
#include "skin/tcGuiFrame.h"
#include "skin/tcGuiImage.h"
#include "skin/tcSkinAttr.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <utility>

tcGuiRadioItem::tcGuiRadioItem(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiRadioItem)
{}

tcGuiObject* tcGuiRadioItem::clone(tcBench* bench) const
{
    // m_group is left null, so the clone shows only after add_item joins it to a group; until then
    // show(true) does nothing.
    auto* c = new tcGuiRadioItem(m_name, bench, m_id);
    c->copy_from(*this);
    c->m_group_name = m_group_name;
    c->m_selected = m_selected;
    c->m_off_x = m_off_x;
    c->m_off_y = m_off_y;
    c->m_off_x_set = m_off_x_set;
    c->m_off_y_set = m_off_y_set;
    c->m_tx = m_tx;
    c->m_ty = m_ty;
    c->m_tx_set = m_tx_set;
    c->m_ty_set = m_ty_set;
    c->m_image = m_image;
    return c;
}

tcGuiObject* tcGuiRadioItem::parent_group() const
{
    return m_group;
}

void tcGuiRadioItem::show(bool on)
{
    // Showing is refused while the item has no group, but hiding always passes through.
    if (on && !m_group)
        return;
    tcGuiObject::show(on);
}

bool tcGuiRadioItem::press(int, int)
{
    return begin_press(this);
}

void tcGuiRadioItem::drag(int x, int y, int)
{
    track_press(this, x, y);
}

void tcGuiRadioItem::release(int x, int y)
{
    // The item is chosen only if the press is still held at release; the pressed flag is cleared
    // first so the redraw no longer shows the pressed section, and the base release runs in every
    // case.
    if (m_pressed) {
        m_pressed = false;
        invalidate();
        if (m_group)
            m_group->choose(this);
    }
    tcGuiObject::release(x, y);
}

void tcGuiRadioItem::draw(QPainter* p)
{
    if (!m_visible)
        return;
    // The image section is picked from the selected, pressed, hover and disabled states together.
    if (m_image)
        m_image->draw_section(p, m_x, m_y, check_section(m_selected, m_pressed, m_hover, m_disabled));
    if (m_fitted) {
        // The smaller text sits on the middle line of the text it stands for.
        const int dy = (QFontMetrics(m_font).height() - QFontMetrics(m_fitted_font).height()) / 2;
        // draw_text uses m_font, so the fonts are swapped for the call and swapped back so that
        // later measuring still uses the item's own font.
        std::swap(m_font, m_fitted_font);
        draw_text(p, Qt::AlignTop | Qt::AlignLeft, 0, 0, dy);
        std::swap(m_font, m_fitted_font);
    } else {
        draw_text(p, Qt::AlignTop | Qt::AlignLeft, 0, 0, 0);
    }
    draw_focus(p);
}

void tcGuiRadioItem::layout_text(Qt::Alignment alignment)
{
    tcGuiObject::layout_text(alignment); // measured in the item's own font: the larger rectangle
    m_fitted = false;
    // The space the text may fill is the item's width less the text offset on each side, e.g.
    // width 100 and m_text_x 10 leave 80.
    const int room = m_width - 2 * m_text_x;
    // No smaller font is chosen for empty, multi-line or rotated text, without a bench to measure
    // on, for a negative offset or no room, or for a font whose size is not set in pixels
    // (pixelSize is then -1).
    if (m_text.isEmpty() || !m_bench || m_text_x < 0 || room <= 0 || m_text.contains(QLatin1Char('\n')) ||
        text_angle() != 0 || m_font.pixelSize() <= 0)
        return;
    const auto width_in = [this](const QFont& font) {
        // Widths are measured on the bench's scratch device, so they are measured at that device's
        // resolution.
        return QFontMetricsF(font, &m_bench->scratch()).horizontalAdvance(m_text);
    };
    const qreal wide = width_in(m_font);
    if (wide <= room)
        return;
    // In proportion first (16 px "WWWWWWWW", 121 px wide, in 80 px: 10 px), then down while hinting
    // still makes it too wide; never below 6 px.
    m_fitted_font = m_font;
    int pixels = std::max(6, int(m_font.pixelSize() * room / wide));
    m_fitted_font.setPixelSize(pixels);
    // The loop stops at 6 px even if the text is still too wide, so very long labels can still
    // overflow.
    while (pixels > 6 && width_in(m_fitted_font) > room)
        m_fitted_font.setPixelSize(--pixels);
    m_fitted = true;
}

tcGuiRadioGroup::tcGuiRadioGroup(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiRadioGroup)
{
    // The group starts with no size; post_load gives it its frame's size when there is one.
    m_width = 0;
    m_height = 0;
    update_bounds();
    m_text_bounds = m_bounds;
}

tcGuiObject* tcGuiRadioGroup::clone(tcBench* bench) const
{
    // The items belong to the bench; a copy of the group shares none of them.
    auto* c = new tcGuiRadioGroup(m_name, bench, m_id);
    c->copy_from(*this);
    // Only the default item image is carried over; m_items stays empty in the clone.
    c->copy_class_fields(*this);
    c->m_selected_name = m_selected_name;
    return c;
}

void tcGuiRadioGroup::copy_class_fields(const tcGuiObject& source)
{
    // The cast assumes the source is a tcGuiRadioGroup.
    m_item_image = static_cast<const tcGuiRadioGroup&>(source).m_item_image;
}

void tcGuiRadioGroup::add_item(tcGuiRadioItem* item)
{
    // Items are kept in the order they are added, and that order decides the fallback selection in
    // post_load.
    item->m_group = this;
    item->m_group_name = m_name;
    m_items.push_back(item);
}

void tcGuiRadioGroup::post_load()
{
    // The group is loaded first because each item is placed at the group's position plus its
    // offset, and the default image is loaded before the items take their size from it.
    tcGuiObject::post_load();
    use_default_font();
    if (m_frame) {
        m_width = m_frame->m_width;
        m_height = m_frame->m_height;
    }
    if (m_item_image)
        m_item_image->post_load();
    for (tcGuiRadioItem* item : m_items) {
        item->set_x(m_x + item->m_off_x);
        item->set_y(m_y + item->m_off_y);
        if (!item->m_image)
            item->m_image = m_item_image;
        item->use_default_font();
        take_section_size(item, item->m_image);
        // Without a set text x, the text starts half an item width past the item's right edge,
        // e.g. a 16 px item puts it at 24.
        item->m_text_x = item->m_tx_set ? item->m_tx : item->m_width + item->m_width / 2;
        item->m_text_y = item->m_ty_set ? item->m_ty : 0;
        item->update_bounds();
        // Bounds are updated before the layout because layout_text fits the text to m_width and
        // m_text_x.
        item->layout_text(Qt::AlignTop | Qt::AlignLeft);
        item->m_loaded = true;
    }
    // The selection is the item named by m_selected_name, else the first item; if there are no
    // items, a warning is logged and the name is cleared.
    tcGuiRadioItem* selected = selected_item();
    if (!selected && !m_items.empty()) {
        selected = m_items.front();
        m_selected_name = selected->name();
    }
    if (!selected) {
        log_load_message(QStringLiteral("WARNING: Radio group \"%1\" has no defined radio items.")
                             .arg(m_name)
                             .toUtf8()
                             .constData());
        m_selected_name.clear();
    } else {
        // The flags are set from the chosen item, so exactly one item starts selected.
        for (tcGuiRadioItem* item : m_items)
            item->m_selected = item == selected;
    }
    update_bounds();
    layout_text(Qt::AlignTop | Qt::AlignLeft);
    m_loaded = true;
}

tcGuiRadioItem* tcGuiRadioGroup::selected_item() const
{
    for (tcGuiRadioItem* item : m_items) {
        // If several items share a name, the first one wins.
        if (item->name() == m_selected_name)
            return item;
    }
    return nullptr;
}

void tcGuiRadioGroup::select_item(tcGuiRadioItem* item)
{
    // Calls made before loading are ignored. Unlike choose, this does not compare with the current
    // selection and never reports.
    if (!m_loaded || !item)
        return;
    for (tcGuiRadioItem* other : m_items) {
        if (other != item && other->m_selected) {
            other->m_selected = false;
            other->invalidate();
        }
    }
    m_selected_name = item->name();
    item->m_selected = true;
    item->invalidate();
}

void tcGuiRadioGroup::choose(tcGuiRadioItem* item)
{
    if (!m_loaded || !item)
        return;
    // The current selection is found by name, not by the items' flags; choosing it again does
    // nothing and reports nothing.
    tcGuiRadioItem* current = selected_item();
    if (item == current)
        return;
    if (current) {
        current->m_selected = false;
        current->invalidate();
    }
    item->m_selected = true;
    item->invalidate();
    m_selected_name = item->name();
    // The report comes after the new selection is in place and carries the owner, the group's
    // control id and the item's control id.
    if (m_choice_cb)
        m_choice_cb(owner(), control_id(), item->control_id());
}

void tcGuiRadioGroup::show(bool on)
{
    if (!on) {
        hide();
        return;
    }
    tcGuiObject::show(true);
    for (tcGuiRadioItem* item : m_items)
        item->show(true);
}

void tcGuiRadioGroup::hide()
{
    tcGuiObject::hide();
    for (tcGuiRadioItem* item : m_items)
        item->hide();
}

void tcGuiRadioGroup::draw(QPainter* p)
{
    if (!m_visible)
        return;
    // Only the group's own decorations and text are drawn here; each item draws itself.
    draw_decorations(p, 0, 0);
    draw_text(p, Qt::AlignTop | Qt::AlignLeft, 0, 0, 0);
    draw_focus(p);
}

void tcGuiRadioGroup::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    // The group item image becomes the default for items that have no image of their own.
    if (kind == kAttrGroupItemImage)
        ctx.image(v, m_item_image);
    else
        tcGuiObject::apply_attr(kind, v, ctx);
}

void tcGuiRadioItem::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    switch (kind) {
    case kAttrItemX:
        // The offsets are relative to the group and are applied in the group's post_load.
        m_off_x = ctx.number(v);
        m_off_x_set = true;
        break;
    case kAttrItemY:
        m_off_y = ctx.number(v);
        m_off_y_set = true;
        break;
    case kAttrItemValue:
        set_text(ctx.text(v));
        break;
    case kAttrItemColour:
        m_text_color = ctx.colour(v);
        break;
    case kAttrItemFont:
        set_font(ctx.font(v));
        break;
    case kAttrItemTx:
        // The text anchor is used only when its flag is set; otherwise post_load uses the default
        // placement.
        m_tx = ctx.number(v);
        m_tx_set = true;
        break;
    case kAttrItemTy:
        m_ty = ctx.number(v);
        m_ty_set = true;
        break;
    case kAttrItemImage: {
        tcGuiImage* image = nullptr;
        // The item's image is replaced only when the image attribute resolves.
        if (ctx.image(v, image))
            set_image(image);
        break;
    }
    default:
        tcGuiObject::apply_attr(kind, v, ctx);
    }
}
