// tcRepaintPacer: the first request of a frame goes through, the rest wait for the frame's end together.
#include "skin/tcRepaintPacer.h"

#include <QScreen>

#include <algorithm>
#include <cmath>

tcRepaintPacer::tcRepaintPacer()
{
    // Single-shot, so each deferred batch is flushed exactly once; a precise timer keeps the wait
    // close to the remaining part of the frame instead of letting it drift later.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { flush(); });
}

int tcRepaintPacer::frame_ms(const QWidget* widget)
{
    const QScreen* screen = widget ? widget->screen() : nullptr;
    const qreal hz = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    // Worked values: 60 Hz gives floor(16.67) = 16 ms, 144 Hz gives 6 ms, 500 Hz gives 2 and is
    // raised to 4, and 20 Hz gives 50 and is lowered to 33.
    return std::clamp(int(std::floor(1000.0 / hz)), 4, 33); // 60 Hz: 16 ms
}

void tcRepaintPacer::request(QWidget* widget, const QRect& r)
{
    // While a batch for this same widget is waiting, each further rectangle only grows the pending
    // region, so a burst of requests ends in one update.
    if (m_timer.isActive() && widget == m_widget) {
        m_pending += r;
        return;
    }
    const int frame = frame_ms(widget);
    // With no repaint yet, the clock counts as a full frame old, so the very first request is
    // passed straight through.
    const qint64 since = m_since_last.isValid() ? m_since_last.elapsed() : frame;
    if (since >= frame) {
        m_since_last.start();
        widget->update(r);
        return;
    }
    m_widget = widget;
    m_pending = r;
    // Example: frame 16 ms, last repaint 5 ms ago, so the timer fires in 11 ms and the batch lands
    // one frame after that repaint.
    m_timer.start(int(frame - since));
}

void tcRepaintPacer::flush()
{
    // Restarting the clock here means a request arriving just after the flush is deferred again
    // rather than drawn a second time in the same frame.
    m_since_last.start();
    // The QPointer reads null once the widget is destroyed, so a batch for a deleted widget is
    // dropped.
    if (m_widget)
        m_widget->update(m_pending);
    m_pending = QRegion();
}
