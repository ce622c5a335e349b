// tcAPBench: background painting, control-group broadcasts, repaint requests and messages.
#include "skin/tcAPBench.h"

#include "skin/tcBenchGroup.h"
#include "skin/tcGuiImage.h"
#include "storage/tcConfigStore.h"

#include <QDebug>
#include <QPainter>

#include <cmath>
#include <cstdarg>
#include <cstdio>

tcAPBench::tcAPBench(const QString& skin_folder) : tcBenchMaster(skin_folder)
{}

// The groups are destroyed first, before the bench's other members and base. m_widget is a
// QPointer, so a host widget that has already gone is skipped.
tcAPBench::~tcAPBench()
{
    m_groups.clear();
    if (m_store)
        m_store->set_int("OPTIONS", "CONTROL", 0);
    if (m_widget)
        m_widget->update();
}

// The painter's state is saved and restored, so the scale and clip set here do not leak to the
// caller.
void tcAPBench::paint(QPainter* p, const QRect& dirty)
{
    p->save();
    QRect r = dirty;
    // When scaling, the painter works in skin coordinates, so the dirty rectangle is converted to
    // skin coordinates before clipping.
    if (m_scaling) {
        p->scale(m_sx, m_sy);
        r = dirty_to_skin(dirty);
    }
    p->setClipRect(r);
    // The background is drawn only when an object named "BKGRND" exists and is an image. Anything
    // else under that name is ignored.
    if (tcGuiObject* bg = find_object(QStringLiteral("BKGRND")); bg && bg->type_code() == kGuiImage) {
        auto* image = static_cast<tcGuiImage*>(bg);
        // The part of section 0 under the dirty rectangle, drawn in place.
        const QRect part = r.intersected(QRect(0, 0, image->section_width(), image->section_height()));
        if (!part.isEmpty())
            image->draw_section_part(p, part.x(), part.y(), 0, part.x(), part.y(), part.width(),
                                     part.height());
    }
    // Groups paint in insertion order over the background, and inactive groups are skipped.
    for (const auto& group : m_groups) {
        if (group->is_active())
            group->paint_group(p, r);
    }
    p->restore();
}

void tcAPBench::invalidate(const QRect& r)
{
    // With no host widget, or one already destroyed, the request is dropped.
    if (m_widget)
        m_widget->update(to_widget_rect(r));
}

QRect tcAPBench::to_widget_rect(const QRect& r) const
{
    // Without scaling, skin and widget coordinates are the same.
    if (!m_scaling)
        return r;
    // Every widget pixel that shows part of the skin rectangle: skin pixel 14 at sx 2 covers
    // widget pixels 28 and 29, so the right edge is rounded outwards, not truncated.
    QRect s;
    s.setCoords(int(std::floor(r.left() * m_sx)), int(std::floor(r.top() * m_sy)),
                int(std::ceil((r.right() + 1) * m_sx)) - 1, int(std::ceil((r.bottom() + 1) * m_sy)) - 1);
    return s;
}

void tcAPBench::log_message(const char* fmt, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, fmt);
    // vsnprintf truncates longer messages to 1023 bytes plus the NUL, and the result is decoded as
    // UTF-8.
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    const QString line = QString::fromUtf8(buffer);
    if (m_sink)
        m_sink(line);
    else
        qDebug().noquote() << line;
}

// Every group receives the event in insertion order, whether it is active or not.
void tcAPBench::broadcast_param_changed(int param_id, int processor)
{
    for (const auto& group : m_groups)
        group->param_changed(param_id, processor);
}

void tcAPBench::broadcast_global_changed(int param_id)
{
    for (const auto& group : m_groups)
        group->global_changed(param_id);
}

void tcAPBench::broadcast_meters_idle()
{
    for (const auto& group : m_groups)
        group->meters_idle();
}

void tcAPBench::broadcast_meter_data(const uint8_t* block)
{
    for (const auto& group : m_groups)
        group->meter_data(block);
}

// Changing the processor idles the meters of all groups, so none keeps showing the previous
// processor's levels.
void tcAPBench::select_processor(int index)
{
    m_processor = index;
    broadcast_meters_idle();
}

// The groups are dropped here, so control groups must be added after attach_widget, or they are
// lost.
void tcAPBench::attach_widget(QWidget* widget, int processor)
{
    m_widget = widget;
    m_processor = processor;
    set_natural_size(300, 150);
    m_groups.clear();
}

void tcAPBench::add_control_group(std::unique_ptr<tcBenchGroup> group)
{
    m_groups.push_back(std::move(group));
}

void tcAPBench::set_natural_size(int w, int h)
{
    m_natural_w = w;
    m_natural_h = h;
}
