// tcApTimers: the main window's four timers (meter, animation, ping, checksum check), made from a table
// of periods and slots; started at the end of start-up and stopped by the close handler (the meter timer
// runs in on-line mode only).
#pragma once

#include <QTimer>

#include <memory>

class tcApWidget;

class tcApTimers
{
public:
    enum Which
    {
        kMeter,
        kAnimation,
        kPing,
        kChecksum,
        kCount
    };

    // Creates the timers connected to the widget's slots and starts them.
    explicit tcApTimers(tcApWidget* widget);
    ~tcApTimers();
    tcApTimers(const tcApTimers&) = delete;
    tcApTimers& operator=(const tcApTimers&) = delete;

    const QTimer& timer(Which which) const { return *m_timers[which]; }
    // Starts a stopped timer with its period, or stops it.
    void set_running(Which which, bool on);

private:
    std::unique_ptr<QTimer> m_timers[kCount];
};
