// tcRepaintPacer: hands a widget its repaint requests at most at the screen's rate, so a storm of value
// changes is drawn once a frame instead of once a change.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

class tcRepaintPacer
{
public:
    tcRepaintPacer();

    // A request after a quiet frame reaches the widget at once; one within the frame joins the others and
    // reaches it when the frame is over.
    void request(QWidget* widget, const QRect& r);
    // Milliseconds between repaints: one frame of the widget's screen (60 Hz when it says nothing).
    static int frame_ms(const QWidget* widget);
    bool pending() const { return m_timer.isActive(); }

private:
    void flush();

    QPointer<QWidget> m_widget;
    QRegion m_pending;
    QElapsedTimer m_since_last;
    QTimer m_timer;
};
