// tcGuiObject: common behaviour of skin objects: visibility, hit testing, text layout and drawing,
// focus decoration, attached decorations and repaint requests.
#include "skin/tcGuiObject.h"

#include "skin/tcBench.h"
#include "skin/tcGuiFrame.h"
#include "skin/tcGuiImage.h"
#include "skin/tcGuiLabel.h"
#include "skin/tcSkinAttr.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

// Default geometry (0, 0, 50 by 100) gives the first bounds, and the text bounds start equal to
// them; the label list is created here so that it is never null.
tcGuiObject::tcGuiObject(const QString& full_name, tcBench* bench, int object_id, int type_code)
    : m_type(type_code), m_bench(bench), m_name(full_name), m_id(object_id),
      m_labels(std::make_shared<std::vector<tcGuiLabel*>>())
{
    update_bounds();
    // Until layout_text marks the text unmeasured, text_bounds returns this copy of the object
    // bounds.
    m_text_bounds = m_bounds;
}

tcGuiObject::~tcGuiObject() = default;

// The base makes no copy; a class that can be cloned overrides this.
tcGuiObject* tcGuiObject::clone(tcBench*) const
{
    return nullptr;
}

// The focus image is loaded first so that its size is known; each focus dimension takes the
// image's size unless the skin gave that dimension explicitly.
void tcGuiObject::post_load()
{
    if (m_focus_image) {
        m_focus_image->post_load();
        if (!m_focus_w_given)
            m_focus_w = m_focus_image->m_width;
        if (!m_focus_h_given)
            m_focus_h = m_focus_image->m_height;
    }
    m_loaded = true;
}

// Showing and hiding repaint only when visibility actually changes; show(false) is the same as
// hide().
void tcGuiObject::show(bool on)
{
    if (!on) {
        hide();
        return;
    }
    if (!m_visible) {
        m_visible = true;
        invalidate();
    }
}

void tcGuiObject::hide()
{
    if (m_visible) {
        m_visible = false;
        invalidate();
    }
}

// The first invalidate repaints the old text's area. layout_text then only marks the text
// unmeasured, so the second invalidate measures and repaints the new text's area.
void tcGuiObject::set_text(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (!m_loaded)
        return; // nothing is on screen yet, and post_load lays the text out once with the final font and size
    invalidate();
    layout_text(m_layout_align);
    invalidate();
}

void tcGuiObject::set_image(tcGuiImage*)
{}

bool tcGuiObject::hit(int px, int py) const
{
    // Both edges are inclusive: an object at x 10 with width 50 is hit for px 10 through 60, which
    // is 51 pixels.
    return m_visible && m_x <= px && px <= m_x + m_width && m_y <= py && py <= m_y + m_height;
}

bool tcGuiObject::intersects(const QRect& r) const
{
    // A hidden object never intersects, so it is never repainted.
    return m_visible && (m_bounds.intersects(r) || text_bounds().intersects(r));
}

bool tcGuiObject::press(int, int)
{
    return false;
}

// Only objects that accept presses and track hover recheck hover here. If the pointer was released
// outside the object, hover is cleared and the object repaints.
void tcGuiObject::release(int x, int y)
{
    if (m_hover && accepts_press() && tracks_hover()) {
        m_hover = hit(x, y);
        if (!m_hover)
            invalidate();
    }
}

bool tcGuiObject::right_press(int, int)
{
    return false;
}

void tcGuiObject::right_release(int x, int y)
{
    if (m_hover && accepts_right_press() && tracks_hover()) {
        m_hover = hit(x, y);
        if (!m_hover)
            invalidate();
    }
}

void tcGuiObject::drag(int, int, int)
{}

// A repaint is requested only when the pointer crosses the object's edge.
void tcGuiObject::hover(int x, int y, int)
{
    bool inside = hit(x, y);
    if (inside != m_hover) {
        m_hover = inside;
        invalidate();
    }
}

void tcGuiObject::wheel(int, int)
{}

void tcGuiObject::double_click(int, int)
{}

void tcGuiObject::tick()
{}

void tcGuiObject::draw(QPainter* p)
{
    draw_focus(p);
}

int tcGuiObject::line_spacing() const
{
    return m_font_rec ? m_font_rec->spacing : 11;
}

int tcGuiObject::text_angle() const
{
    int a = m_font_rec ? m_font_rec->angle : 0;
    // Angles other than 0 and ±90 are reduced: 45 stays 45, 180 becomes 0 and is drawn unrotated,
    // and -100 becomes -10.
    if (a != 0 && a != 90 && a != -90)
        a = a % 90; // C remainder keeps the sign of a: -100 gives -10
    return a;
}

void tcGuiObject::layout_text(Qt::Alignment alignment)
{
    m_layout_align = alignment;
    m_text_unmeasured = true;
}

const QRect& tcGuiObject::text_bounds() const
{
    if (m_text_unmeasured)
        const_cast<tcGuiObject*>(this)->measure_text();
    return m_text_bounds;
}

// The flag is cleared first, so an empty text or a missing bench still counts as measured; in that
// case the text bounds fall back to the object bounds.
void tcGuiObject::measure_text()
{
    m_text_unmeasured = false;
    const Qt::Alignment alignment = m_layout_align;
    if (m_text.isEmpty() || !m_bench) {
        m_text_bounds = m_bounds;
        return;
    }
    // Each line is measured where draw_text puts it (an empty rectangle at the line's point), so
    // centred or right-aligned text is covered by the repaint rectangle too.
    // The font's metrics on the scratch pixmap measure as a painter on it would, without making one.
    const QFontMetrics fm(m_font, &m_bench->scratch());
    const QPoint anchor(m_x + m_text_x, m_y + m_text_y);
    const int flags = int(alignment) | Qt::TextSingleLine | Qt::TextDontClip;
    QRect all;
    int k = 0;
    // Lines are stacked by the line spacing from the anchor. With spacing 11 and the anchor at y
    // 20, three lines are measured at y 20, 31 and 42.
    for (const QStringView line : QStringView(m_text).split(QLatin1Char('\n')))
        all = all.united(fm.boundingRect(QRect(anchor.x(), anchor.y() + k++ * line_spacing(), 0, 0), flags,
                                         line.toString()));
    const int a = text_angle();
    // This is the same rotation about the anchor that draw_text applies, and mapRect takes the
    // bounding box of the rotated rectangle. With a of 90 the rectangle turns by 270 degrees.
    if (a != 0) {
        QTransform t;
        t.translate(anchor.x(), anchor.y());
        t.rotate((360 - a) % 360);
        t.translate(-anchor.x(), -anchor.y());
        all = t.mapRect(all);
    }
    m_text_bounds = all;
}

void tcGuiObject::draw_text(QPainter* p, Qt::Alignment alignment, int offset, int dx, int dy)
{
    if (m_text.isEmpty())
        return;
    // The painter's state is saved and restored, so the caller's translation, pen and font are
    // unchanged afterwards.
    p->save();
    // offset is added to both axes, while dx and dy shift each axis separately.
    p->translate(m_x + m_text_x + offset + dx, m_y + m_text_y + offset + dy);
    p->setPen(QColor::fromRgba(m_text_color));
    p->setBackgroundMode(Qt::TransparentMode);
    p->setFont(m_font);
    const int a = text_angle();
    if (a != 0)
        p->rotate((360 - a) % 360);
    const QStringList lines = m_text.split(QLatin1Char('\n'));
    const int flags = int(alignment) | m_text_flags;
    for (int k = 0; k < lines.size(); ++k)
        p->drawText(QRect(0, k * line_spacing(), 0, 0), flags, lines[k]);
    p->restore();
}

void tcGuiObject::draw_focus(QPainter* p)
{
    // The focus image is stretched to the focus rectangle, which is relative to the object, and is
    // drawn only while the object is active or hovered.
    if (m_focus_image && focus_shown())
        m_focus_image->draw_stretched(p, m_x + m_focus_x, m_y + m_focus_y, m_focus_w, m_focus_h);
}

// The frame is drawn first and the labels after it, in the order they were attached, so the labels
// lie on top of the frame.
void tcGuiObject::draw_decorations(QPainter* p, int dx, int dy)
{
    if (m_frame)
        m_frame->draw_at(p, m_x + dx, m_y + dy);
    for (tcGuiLabel* label : *m_labels)
        label->draw_at(p, m_x + dx, m_y + dy);
}

void tcGuiObject::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    // Unknown kinds are ignored. An "inherit" naming an object the context cannot resolve changes
    // nothing.
    switch (kind) {
    case kAttrInherit:
        if (tcGuiObject* source = ctx.object(v))
            inherit_from(*source);
        break;
    case kAttrPosX:
        set_x(ctx.number(v));
        break;
    case kAttrPosY:
        set_y(ctx.number(v));
        break;
    case kAttrPosW:
        set_width(ctx.bounded(ctx.number(v), kBoundSize, m_name));
        break;
    case kAttrPosH:
        set_height(ctx.bounded(ctx.number(v), kBoundSize, m_name));
        break;
    case kAttrTextValue:
        set_text(ctx.text(v));
        break;
    case kAttrTextX:
        set_text_x(ctx.number(v));
        break;
    case kAttrTextY:
        set_text_y(ctx.number(v));
        break;
    case kAttrTextColour:
        m_text_color = ctx.colour(v);
        break;
    case kAttrTextFont:
        set_font(ctx.font(v));
        break;
    case kAttrTextAlign:
        m_align = ctx.alignment(v);
        break;
    case kAttrBitmapImage: {
        tcGuiImage* image = nullptr;
        if (ctx.image(v, image))
            set_image(image);
        break;
    }
    case kAttrFocusX:
        m_focus_x = ctx.number(v);
        break;
    case kAttrFocusY:
        m_focus_y = ctx.number(v);
        break;
    case kAttrFocusW:
        // The "given" flag stops post_load from replacing this width with the focus image's width.
        m_focus_w = ctx.bounded(ctx.number(v), kBoundSize, m_name);
        m_focus_w_given = true;
        break;
    case kAttrFocusH:
        m_focus_h = ctx.bounded(ctx.number(v), kBoundSize, m_name);
        m_focus_h_given = true;
        break;
    case kAttrFocusImage:
        ctx.image(v, m_focus_image);
        break;
    default:
        break;
    }
}

void tcGuiObject::log_load_message(const char* text) const
{
    if (m_bench)
        m_bench->report(tcSkinMessage::placed(text, m_file, m_line, m_name));
}

// The setters do not refresh m_bounds, so update_bounds runs at the end. Copying m_labels shares
// the source's label list, so a label attached to either object later appears on both.
void tcGuiObject::copy_from(const tcGuiObject& source)
{
    set_x(source.m_x);
    set_y(source.m_y);
    set_width(source.m_width);
    set_height(source.m_height);
    m_text = source.m_text;
    m_text_x = source.m_text_x;
    m_text_y = source.m_text_y;
    m_text_color = source.m_text_color;
    m_font_rec = source.m_font_rec;
    m_font = source.m_font;
    m_align = source.m_align;
    m_auto_mode = source.m_auto_mode;
    m_focus_x = source.m_focus_x;
    m_focus_y = source.m_focus_y;
    m_focus_w = source.m_focus_w;
    m_focus_h = source.m_focus_h;
    m_focus_w_given = source.m_focus_w_given;
    m_focus_h_given = source.m_focus_h_given;
    m_focus_image = source.m_focus_image;
    m_frame = source.m_frame;
    m_labels = source.m_labels;
    update_bounds();
}

void tcGuiObject::inherit_from(const tcGuiObject& source)
{
    // Inheriting from itself would copy each field onto itself, so it is skipped.
    if (&source == this)
        return;
    copy_from(source);
    // Class fields are copied only between objects of the same type code, since copy_class_fields
    // may read fields of its own class.
    if (source.m_type == m_type)
        copy_class_fields(source);
}

void tcGuiObject::copy_class_fields(const tcGuiObject&)
{}

void tcGuiObject::invalidate()
{
    // Without a bench there is nothing to repaint.
    if (!m_bench)
        return;
    // This may measure the text. The focus rectangle is added whenever a focus image exists, even
    // while the focus is not shown, so that removing the focus also clears it from the screen.
    QRect r = m_bounds.united(text_bounds());
    if (m_focus_image)
        r = r.united(QRect(m_x + m_focus_x, m_y + m_focus_y, m_focus_w, m_focus_h));
    m_bench->invalidate(r);
}

void tcGuiObject::use_default_font(bool mono)
{
    // set_font ignores a null record, so a font the bench cannot find leaves the object without a
    // font record.
    if (!m_font_rec && m_bench)
        set_font(m_bench->find_font(mono ? QStringLiteral("GQGUI_MONOFONT") : QStringLiteral("GQGUI_HFONT")));
}

void tcGuiObject::set_font(tcFontRecord* record)
{
    if (!record)
        return;
    m_font_rec = record;
    m_font = record->font;
}

void tcGuiObject::attach_label(tcGuiLabel* label)
{
    m_labels->push_back(label);
}

void tcGuiObject::set_disabled(int flags)
{
    // A repaint is requested only when the flags change.
    if (flags == m_disabled)
        return;
    m_disabled = flags;
    invalidate();
}

bool tcGuiObject::edit_allowed() const
{
    // Any disabled bit refuses the edit. The bench can also block edits by control id, and without
    // a bench only the flags decide.
    return m_disabled == 0 && !(m_bench && m_bench->is_edit_blocked(control_id()));
}
