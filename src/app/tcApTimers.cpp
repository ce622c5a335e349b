// tcApTimers: the period table.
#include "app/tcApTimers.h"

#include "app/tcApWidget.h"

namespace {
struct tcTimerRow
{
    tcApTimers::Which which;
    int period_ms;
    void (tcApWidget::*slot)();
};

// Periods are in milliseconds; every timer is started as soon as the object is built.
constexpr tcTimerRow kTimerRows[] = {
    {tcApTimers::kMeter, 101, &tcApWidget::slot_meter_timer},
    {tcApTimers::kAnimation, 100, &tcApWidget::slot_animate_timer},
    {tcApTimers::kPing, 15000, &tcApWidget::slot_ping_timer},
    {tcApTimers::kChecksum, 1000, &tcApWidget::slot_crc_check},
};
} // namespace

tcApTimers::tcApTimers(tcApWidget* widget)
{
    for (const tcTimerRow& row : kTimerRows) {
        // The timers have no parent; this object alone owns them, and they go when it is
        // destroyed.
        auto timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, widget, row.slot);
        timer->start(row.period_ms);
        m_timers[row.which] = std::move(timer);
    }
}

tcApTimers::~tcApTimers() = default;

void tcApTimers::set_running(Which which, bool on)
{
    // Starting only an inactive timer keeps a running one's period from being reset; start()
    // reuses the interval set at construction.
    QTimer& t = *m_timers[which];
    if (!on)
        t.stop();
    else if (!t.isActive())
        t.start();
}
