// tcGQGuiWidget: event routing from Qt to the bench, window dragging, move throttle and painting.
#include "skin/tcGQGuiWidget.h"

#include "skin/tcBench.h"
#include "skin/tcGuiObject.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
int modifier_code(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? kModShift : 0) | (m & Qt::ControlModifier ? kModCtrl : 0);
}
} // namespace

tcGQGuiWidget::tcGQGuiWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_Hover);
    m_move_throttle.setSingleShot(true);
    m_move_throttle.setInterval(kMoveThrottleMs);
    connect(&m_move_throttle, &QTimer::timeout, this, &tcGQGuiWidget::flush_pending_move);
    m_frame_timer.setSingleShot(true);
    m_frame_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_frame_timer, &QTimer::timeout, this, &tcGQGuiWidget::make_frame);
}

tcGQGuiWidget::~tcGQGuiWidget() = default;

void tcGQGuiWidget::set_bench(tcBench* bench)
{
    m_bench.reset(bench);
}

void tcGQGuiWidget::delete_bench()
{
    m_bench.reset();
}

void tcGQGuiWidget::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    // A move held back from before the press would reach the pressed object as a drag from the wrong place.
    m_move_pending = false;
    if (e->button() == Qt::LeftButton) {
        m_left_down = true;
        m_press_x = pos.x();
        m_press_y = pos.y();
        if (m_bench) {
            const int r = m_bench->dispatch_press(pos.x(), pos.y());
            if (r == kDispatchCaptured) {
                e->accept();
                return;
            }
            if (r == kDispatchDeclined) {
                // The object under the pointer declined: nothing else gets the press, and the
                // window does not start moving.
                m_left_down = false;
                e->accept();
                return;
            }
        }
        if (m_window_drag_enabled && pos.y() < m_drag_zone) {
            m_window_drag = true;
            e->accept();
            return;
        }
        e->ignore();
        return;
    }
    if (e->button() == Qt::RightButton) {
        m_right_down = true;
        m_press_x = pos.x();
        m_press_y = pos.y();
        if (m_bench) {
            const int r = m_bench->dispatch_right_press(pos.x(), pos.y());
            if (r == kDispatchCaptured) {
                e->accept();
                return;
            }
            if (r == kDispatchDeclined) {
                m_right_down = false;
                e->accept();
                return;
            }
        }
        m_right_down = false;
        const QPoint global = e->globalPosition().toPoint();
        context_menu_at(global.x(), global.y());
        return;
    }
    e->ignore();
}

void tcGQGuiWidget::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        // The last stretch of a quick drag arrives before the release, not never.
        if (m_move_pending) {
            m_move_pending = false;
            handle_move(m_pending_pos, m_pending_modifiers);
        }
        m_left_down = false;
        m_window_drag = false;
        if (m_bench && m_bench->dispatch_release(pos.x(), pos.y()))
            e->accept();
        else
            e->ignore();
        return;
    }
    if (e->button() == Qt::RightButton) {
        m_right_down = false;
        if (m_bench && m_bench->dispatch_right_release(pos.x(), pos.y()))
            e->accept();
        else
            e->ignore();
        return;
    }
    e->ignore();
}

void tcGQGuiWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (m_bench && m_bench->dispatch_double_click(pos.x(), pos.y()))
        e->accept();
    else
        e->ignore();
}

void tcGQGuiWidget::mouseMoveEvent(QMouseEvent* e)
{
    // At most one move per 100 ms reaches the bench. One that comes sooner is kept (only the newest) and
    // handed on when the throttle runs out: objects step from their last processed position, so the
    // distance of the moves in between is not lost either.
    const QPoint pos = e->position().toPoint();
    const int modifiers = modifier_code(e->modifiers());
    if (m_move_throttle.isActive()) {
        m_move_pending = true;
        m_pending_pos = pos;
        m_pending_modifiers = modifiers;
        return;
    }
    m_move_throttle.start();
    if (!handle_move(pos, modifiers))
        e->ignore();
}

void tcGQGuiWidget::flush_pending_move()
{
    if (!m_move_pending)
        return;
    m_move_pending = false;
    m_move_throttle.start();
    handle_move(m_pending_pos, m_pending_modifiers);
}

bool tcGQGuiWidget::handle_move(const QPoint& pos, int modifiers)
{
    if (m_bench && m_bench->dispatch_move(pos.x(), pos.y(), modifiers))
        return true;
    if (m_left_down && m_window_drag) {
        QWidget* top = window();
        top->move(top->pos() + pos - QPoint(m_press_x, m_press_y));
        return true;
    }
    return false;
}

void tcGQGuiWidget::wheelEvent(QWheelEvent* e)
{
    if (m_left_down || !m_bench) {
        e->ignore();
        return;
    }
    const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    const int step = delta > 0 ? 1 : delta < 0 ? -1 : 0;
    const QPoint pos = e->position().toPoint();
    if (m_bench->dispatch_wheel(pos.x(), pos.y(), step, modifier_code(e->modifiers())))
        e->accept();
    else
        e->ignore();
}

void tcGQGuiWidget::paintEvent(QPaintEvent* e)
{
    if (m_bench) {
        QPainter p(this);
        // Each rectangle of the update region on its own, not their bounding rectangle: what lies between
        // them (most of the face, when a few meters changed) is not drawn, and each pass has a plain
        // rectangular clip, which keeps the raster engine on its direct blits.
        for (const QRect& r : e->region())
            m_bench->paint(&p, r);
    }
    e->accept();
}

int tcGQGuiWidget::frame_ms(const QWidget* widget)
{
    const QScreen* screen = widget ? widget->screen() : nullptr;
    const qreal hz = screen && screen->refreshRate() >= 1 ? screen->refreshRate() : 60.0;
    return std::clamp(int(std::ceil(1000.0 / hz)), 4, 33); // 60 Hz: 17 ms
}

void tcGQGuiWidget::request_frame()
{
    if (m_frame_posted || m_frame_timer.isActive())
        return;
    m_frame_posted = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool tcGQGuiWidget::event(QEvent* e)
{
    if (e->type() != QEvent::UpdateRequest)
        return QWidget::event(e);
    // Qt asks the window to bring its dirty parts to the screen (or request_frame does). Within a frame of
    // the last one the request waits for the frame's end; Qt asks no more while parts wait, and those that
    // come meanwhile join them.
    m_frame_posted = false;
    if (m_frame_timer.isActive())
        return true;
    const qint64 left = m_last_frame.isValid() ? frame_ms(this) - m_last_frame.elapsed() : 0;
    if (left > 0) {
        m_frame_timer.start(int(left));
        return true;
    }
    make_frame();
    return true;
}

void tcGQGuiWidget::make_frame()
{
    m_last_frame.start();
    ++m_frames;
    prepare_frame();
    QEvent paint_now(QEvent::UpdateRequest);
    QWidget::event(&paint_now);
}

void tcGQGuiWidget::closeEvent(QCloseEvent* e)
{
    m_bench.reset();
    QWidget::closeEvent(e);
}

void tcGQGuiWidget::center_on_screen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect g = screen->geometry();
    move(g.width() / 2 - rect().width() / 2, g.height() / 2 - rect().height() / 2);
}

void tcGQGuiWidget::context_menu_at(int, int)
{}
