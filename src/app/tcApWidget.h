// tcApWidget: the console's main window: the host widget of the skin plus the application context, the
// context menu, the signal wiring, the four timers, skin loading and the connection lifecycle. It is a
// thin front: each concern is a class of its own and every slot hands over in a few lines.
#pragma once

#include "app/tcDialogPrompt.h"
#include "skin/tcGQGuiWidget.h"
#include "skin/tcKX9Bench.h"
#include "storage/tcPresetPackage.h"

#include <QPointer>
#include <QStringList>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QMenu;
class tcApMenu;
class tcApTimers;
class tcKX9Bench;
class tcLinkLifecycle;
class tcSkinLoader;
class tcSplash;
struct tcAppContext;

class tcApWidget : public tcGQGuiWidget
{
    Q_OBJECT
public:
    explicit tcApWidget(QWidget* parent = nullptr);
    ~tcApWidget() override;

    // Start-up: the context (folders, store, log, application-wide objects, device list), menu, wiring,
    // timers, centring, then the queued start-up work (package install, connect, checksum check).
    // documents overrides the per-user documents folder (tests); empty means the platform's.
    virtual void initialise(const QStringList& args, const QString& documents = QString());

    tcAppContext& context() const { return *m_context; }
    bool has_context() const { return m_context != nullptr; }
    tcKX9Bench* kx9_bench() const;
    tcApMenu* menu() const { return m_menu.get(); }
    tcApTimers* timers() const { return m_timers.get(); }
    tcLinkLifecycle* lifecycle() const { return m_lifecycle.get(); }
    // The connection lifecycle plugs in here (owned); the widget's connection slots hand over to it.
    void set_lifecycle(std::unique_ptr<tcLinkLifecycle> lifecycle);

    // Skin loading: 0, or -1 when the bench could not load the skin (the failed bench stays installed).
    int load_skin(const QString& name, bool packed, bool builtin);
    // The configured skin, else the packed "default", else the built-in skin; then the window goes to its
    // stored position (on a screen that is there), or the centre of the screen the first time.
    void load_configured_skin();
    const QString& skin_name() const { return m_skin_name; }
    bool skin_is_packed() const { return m_skin_packed; }
    // The notice shown when no skin could be loaded, or null.
    QLabel* no_skin_notice() const { return m_no_skin_notice; }

    // The console's prompt, installed into the context: message boxes, one at a time; the factory-presets
    // question, too, waits for an open box to close. answerer (tests) answers instead of the boxes.
    tcDialogPrompt& prompt() const { return *m_prompt; }
    void set_prompt_answerer(tcPrompt* answerer);

    // Virtual operations, in slot order.
    void center_on_screen() override;
    virtual void popup_menu(const QPoint& global);
    void context_menu_at(int global_x, int global_y) override;
    virtual void on_settings_changed(uint16_t param, int processor, int source);
    virtual void on_globals_changed(uint16_t param, int source);
    virtual void after_skin_loaded() {}
    virtual bool has_skin_chooser() const { return true; }
    virtual bool has_view_menu() const { return false; }
    virtual void add_view_items(QMenu*) {}
    // A change of processor ch (-1: the globals) must be shown. Made on this thread (a file taken, a copy) it
    // raises the signal at once; a unit change from the receive thread asks for the next frame, unless it was
    // asked for already, and the frame runs the slot before it paints: a storm of unit changes is shown once
    // a frame.
    void notify_gui_dirty(int ch);
    // Gives the 196-byte meter block to every control group of the bench.
    virtual void show_meters(const uint8_t* block);

signals:
    void sig_map_settings_dirty(int ch);
    void sig_gui_settings_dirty(int ch);
    void sig_map_globals_dirty();
    void sig_gui_globals_dirty();
    void sig_crc_check();
    void sig_connecting();
    void sig_connect();
    void sig_connect_accepted();
    void sig_connect_rejected();
    void sig_disconnect();
    void sig_summary_changed();
    void sig_recv_version();
    void sig_preset_pkg_install();
    void sig_startup_connect();
    void sig_new_events();
    void sig_ap_clock();
    void sig_request_meters();
    void sig_sgmap_version_update(int c, int f);
    void sig_ptree_change();
    void sig_set_analysis(int type, int dirty_src);
    void sig_set_analysis_chain(int type, int dirty_src);
    void sig_set_GR_chain(int type, int dirty_src);
    void sig_install_factory_presets();

public slots:
    virtual void slot_exitMenu();
    virtual void slot_minimize();
    virtual void slot_about();
    virtual void slot_gui_settings_dirty(int ch);
    virtual void slot_map_settings_dirty(int ch);
    virtual void slot_gui_globals_dirty();
    virtual void slot_map_globals_dirty();
    virtual void slot_fppasswd_dlg() {}
    void slot_password_dlg();
    void slot_version_dlg();
    void slot_swup_dlg() {}
    void slot_lbn_dlg();
    void slot_gui_access() {}
    void slot_gui_lock() {}
    void slot_pset_take();
    void slot_pset_save();
    void slot_preset_dlg();
    virtual void slot_device_dlg();
    virtual void slot_choose_skin();
    void slot_connecting();
    void slot_connect();
    void slot_connect_rejected();
    void slot_connect_accepted();
    void slot_disconnect();
    void slot_menu_on_line();
    void slot_startup_connect();
    void slot_meter_timer();
    void slot_ping_timer();
    void slot_request_meters();
    void slot_crc_check();
    virtual void slot_sgmap_version_update(int c, int f);
    void slot_install_factory_presets();
    void slot_animate_timer();
    void slot_preset_pkg_install();
    void slot_netsrvr_dlg() {}
    void slot_config_dlg() {}
    void slot_time_set() {}
    void slot_event_dlg() {}
    void slot_tabs_options();
    // The change journal window (one at a time, not modal).
    void slot_journal();
    virtual void slot_ptree_change();
    virtual void slot_set_analysis(int, int) {}
    virtual void slot_set_analysis_chain(int, int) {}
    virtual void slot_show_analysis() {}

protected:
    void closeEvent(QCloseEvent* event) override;
    // Runs the slots of the processors (and the globals) whose unit changes wait for this frame.
    void prepare_frame() override;
    // Pushes on-line mode, connection status, device name and preset name into the loaded skin.
    void push_status_to_skin();
    // Runs the meter timer in on-line mode only.
    void follow_online_mode();
    // The control groups a newly loaded skin gets (the product widget supplies them).
    void set_group_factory(tcKX9Bench::GroupFactory factory) { m_group_factory = std::move(factory); }

    // Declared before the context: the context points to it until the end.
    std::unique_ptr<tcDialogPrompt> m_prompt;
    std::unique_ptr<tcAppContext> m_context;
    std::unique_ptr<tcLinkLifecycle> m_lifecycle;
    std::unique_ptr<tcApMenu> m_menu;
    std::unique_ptr<tcApTimers> m_timers;
    std::unique_ptr<tcSkinLoader> m_skin_loader;
    std::unique_ptr<tcSplash> m_about;
    // The modeless take dialog, while open.
    QPointer<QWidget> m_take_dialog;
    QPointer<QWidget> m_journal_dialog;
    QLabel* m_no_skin_notice = nullptr;
    tcKX9Bench::GroupFactory m_group_factory;
    bool m_factory_question_waiting = false;
    QString m_skin_name;
    bool m_skin_packed = false;
    // One frame asked for per processor (index 8: the globals) until its signal is raised: a storm of unit
    // changes asks once, and the slot takes every change marked until it runs. Set by the receive thread,
    // cleared by the slot before it takes the marks.
    std::array<std::atomic<bool>, 9> m_gui_dirty_pending{};
    // The processors (bit 8: the globals) whose slot the next frame runs; this thread only.
    unsigned m_frame_dirty = 0;
};
