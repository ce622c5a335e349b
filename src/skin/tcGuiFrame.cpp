// tcGuiFrame: gradient building at load and drawing of the fill, border or image.
#include "skin/tcGuiFrame.h"

#include "skin/tcControlDraw.h"
#include "skin/tcGradient.h"
#include "skin/tcGuiImage.h"
#include "skin/tcSkinAttr.h"

#include <cstdlib>

#include <QPainter>

tcGuiFrame::tcGuiFrame(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiFrame)
{
    // The size stays 0 until the skin or an image size sets it at load.
    m_width = 0;
    m_height = 0;
    update_bounds();
    m_text_bounds = m_bounds;
}

tcGuiFrame::~tcGuiFrame() = default;

tcGuiObject* tcGuiFrame::clone(tcBench* bench) const
{
    auto* c = new tcGuiFrame(m_name, bench, m_id);
    c->copy_from(*this);
    c->copy_class_fields(*this);
    // The gradient is deep-copied, because copy_class_fields does not copy it and the unique_ptr
    // cannot be shared; the image pointer is shared.
    if (m_gradient)
        c->m_gradient = std::make_unique<QGradient>(*m_gradient);
    return c;
}

void tcGuiFrame::copy_class_fields(const tcGuiObject& source)
{
    const auto& s = static_cast<const tcGuiFrame&>(source);
    m_fg = s.m_fg;
    m_fill = s.m_fill;
    m_radius = s.m_radius;
    m_border = s.m_border;
    m_vgrad = s.m_vgrad;
    m_hgrad = s.m_hgrad;
    m_image = s.m_image;
}

void tcGuiFrame::post_load()
{
    tcGuiObject::post_load();
    // An image takes precedence over gradients, and a vertical gradient takes precedence over a
    // horizontal one.
    if (m_image) {
        take_image_size_where_unset(this, m_image);
    } else if (!m_vgrad.isEmpty()) {
        // The gradient is built for the size known at load; a later size change does not rebuild
        // it.
        m_gradient =
            std::make_unique<QLinearGradient>(build_gradient(m_vgrad, kGradientVertical, m_width, m_height));
    } else if (!m_hgrad.isEmpty()) {
        m_gradient = std::make_unique<QLinearGradient>(
            build_gradient(m_hgrad, kGradientHorizontal, m_width, m_height));
    }
    // Bounds are updated after the image may have set the size.
    update_bounds();
    m_text_bounds = m_bounds;
}

void tcGuiFrame::draw(QPainter* p)
{
    if (m_visible)
        draw_at(p, 0, 0);
}

void tcGuiFrame::draw_at(QPainter* p, int dx, int dy)
{
    if (m_image) {
        m_image->draw_stretched(p, m_x + dx, m_y + dy, m_width, m_height);
    } else {
        p->save();
        // The translation makes the rectangle start at (0, 0), the origin the gradient was built
        // for.
        p->translate(m_x + dx, m_y + dy);
        const QRect rect(0, 0, m_width, m_height);
        QBrush brush;
        // A gradient wins over a plain fill; with neither, the brush stays NoBrush and no fill is
        // drawn.
        if (m_gradient)
            brush = QBrush(*m_gradient);
        else if (m_fill)
            brush = QBrush(QColor::fromRgba(m_fg));
        if (brush.style() != Qt::NoBrush) {
            p->setPen(Qt::NoPen);
            p->setBrush(brush);
            p->drawRoundedRect(rect, m_radius, m_radius, Qt::AbsoluteSize);
        }
        // The outline is drawn after the fill, in the same colour and with a transparent brush, so
        // it does not cover the fill; the pen straddles the rectangle edge.
        if (m_border > 0) {
            p->setBrush(Qt::transparent);
            p->setPen(QPen(QColor::fromRgba(m_fg), m_border));
            p->drawRoundedRect(rect, m_radius, m_radius, Qt::AbsoluteSize);
        }
        p->restore();
    }
    // Decorations are drawn after either branch, over the image or the shape.
    draw_decorations(p, dx, dy);
}

void tcGuiFrame::apply_attr(int kind, const char* v, const tcSkinAttrContext& ctx)
{
    switch (kind) {
    case kAttrFrameColour:
        m_fg = ctx.colour(v);
        break;
    case kAttrFrameFill:
        m_fill = ctx.int_flag(v);
        break;
    case kAttrFrameRadius:
        // The bounded value is truncated to 16 bits to fit the field.
        m_radius = int16_t(ctx.bounded(std::atoi(v), kBoundFrameLine, m_name));
        break;
    case kAttrFrameBorder:
        m_border = int16_t(ctx.bounded(std::atoi(v), kBoundFrameLine, m_name));
        break;
    case kAttrFrameVgrad:
        m_vgrad = ctx.gradient_stops(v);
        break;
    case kAttrFrameHgrad:
        m_hgrad = ctx.gradient_stops(v);
        break;
    case kAttrFrameImage:
        // ctx.image writes the looked-up image into m_image through the reference.
        ctx.image(v, m_image);
        break;
    default:
        tcGuiObject::apply_attr(kind, v, ctx);
    }
}
