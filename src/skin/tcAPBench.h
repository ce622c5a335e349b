// tcAPBench: the audio-processor bench: paints the "BKGRND" image under everything, keeps the
// control groups and forwards device events to them, and talks to the host widget.
#pragma once

#include "skin/tcBenchMaster.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class tcBenchGroup;
class tcConfigStore;

class tcAPBench : public tcBenchMaster
{
public:
    explicit tcAPBench(const QString& skin_folder = QString());
    ~tcAPBench() override;

    void apply_window_size() override {}
    void paint(QPainter* p, const QRect& dirty) override;
    void invalidate(const QRect& r) override;
    void log_message(const char* fmt, ...) override __attribute__((format(printf, 2, 3)));

    // Virtual operations added by the audio-processor bench.
    virtual void broadcast_param_changed(int param_id, int processor);
    virtual void broadcast_global_changed(int param_id);
    virtual void broadcast_meters_idle();
    virtual void broadcast_meter_data(const uint8_t* block);
    virtual void select_processor(int index);
    // Stores the host widget and its current processor, resets the natural size to 300 x 150
    // and drops the control groups.
    virtual void attach_widget(QWidget* widget, int processor = 0);

    // Appends a control group; the bench owns it. Broadcasts visit groups in this order.
    void add_control_group(std::unique_ptr<tcBenchGroup> group);
    const std::vector<std::unique_ptr<tcBenchGroup>>& control_groups() const { return m_groups; }
    QWidget* widget() const { return m_widget; }
    int processor() const { return m_processor; }
    int natural_width() const { return m_natural_w; }
    int natural_height() const { return m_natural_h; }
    void set_natural_size(int w, int h);
    // A skin rectangle as the widget rectangle that shows it (the repaint request of invalidate).
    QRect to_widget_rect(const QRect& r) const;

    // Where messages go: the application's debug output unless a sink is set (tools, tests).
    using MessageSink = std::function<void(const QString& line)>;
    void set_message_sink(MessageSink sink) { m_sink = std::move(sink); }
    // The application's configuration store; the bench writes "OPTIONS"/"CONTROL" = 0 when it
    // is destroyed. Uses, does not own.
    void set_config_store(tcConfigStore* store) { m_store = store; }

protected:
    std::vector<std::unique_ptr<tcBenchGroup>> m_groups;
    QPointer<QWidget> m_widget; // the host widget; it may go before the bench
    int m_processor = 0;
    int m_natural_w = 300;
    int m_natural_h = 150;
    MessageSink m_sink;
    tcConfigStore* m_store = nullptr;
};
