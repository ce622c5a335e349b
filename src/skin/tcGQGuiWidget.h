// tcGQGuiWidget: the host widget: paints the bench and forwards the pointer to it; drags the window
// by its top strip; leaves right clicks on empty skin to context_menu_at; repaints in frames of its screen.
#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <memory>

class tcBench;

class tcGQGuiWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMoveThrottleMs = 100;

    explicit tcGQGuiWidget(QWidget* parent = nullptr);
    ~tcGQGuiWidget() override;

    // Installs a bench (owned; the previous one is deleted).
    void set_bench(tcBench* bench);
    tcBench* bench() const { return m_bench.get(); }
    // Deletes the bench now (as closing the widget does).
    void delete_bench();

    virtual void center_on_screen();
    // A right press that no skin object took, at the pointer's global position.
    virtual void context_menu_at(int global_x, int global_y);

    bool left_down() const { return m_left_down; }
    bool right_down() const { return m_right_down; }
    bool window_drag_active() const { return m_window_drag; }
    void set_window_drag_enabled(bool on) { m_window_drag_enabled = on; }
    const QTimer& move_throttle() const { return m_move_throttle; }

    // Frames: the repaints asked for (update(), from anywhere) are made together, at most once a frame of the
    // window's screen; the first after a quiet frame at once. Qt keeps the parts to repaint meanwhile, so
    // none is lost. A frame can be asked for with nothing to repaint, for prepare_frame alone.
    void request_frame();
    // Milliseconds of one frame of the widget's screen (60 Hz when it says nothing), 4 to 33.
    static int frame_ms(const QWidget* widget);
    // Frames made so far.
    long frames() const { return m_frames; }

protected:
    bool event(QEvent* e) override;
    // Runs at the start of each frame, before the window's dirty parts are painted.
    virtual void prepare_frame() {}

    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    std::unique_ptr<tcBench> m_bench;
    int m_press_x = 0;
    int m_press_y = 0;
    bool m_left_down = false;
    bool m_right_down = false;
    bool m_window_drag = false;
    bool m_window_drag_enabled = true;
    int m_drag_zone = 30; // pixels from the top in which a press on empty skin drags the window
    QTimer m_move_throttle;

private:
    // One move to the bench (or the window drag); false when nobody took it.
    bool handle_move(const QPoint& pos, int modifiers);
    // The throttle ran out: the move it held back, if any, goes now and starts it again.
    void flush_pending_move();

    // Prepares and paints one frame now.
    void make_frame();

    QElapsedTimer m_last_frame;
    QTimer m_frame_timer; // the rest of the frame, when a repaint came before it was over
    bool m_frame_posted = false;
    long m_frames = 0;

    // The newest move that came while the throttle ran; handed on when it runs out, or before a release,
    // so where a drag ends never depends on how fast the pointer got there.
    bool m_move_pending = false;
    QPoint m_pending_pos;
    int m_pending_modifiers = 0;
};
