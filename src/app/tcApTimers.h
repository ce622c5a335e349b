// tcApTimers: the main window's four timers (meter, animation, ping, checksum check), made from a table
// of periods and slots; started at the end of start-up and stopped only by the close handler.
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

private:
    std::unique_ptr<QTimer> m_timers[kCount];
};
