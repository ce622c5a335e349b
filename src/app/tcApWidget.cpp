// tcApWidget: start-up, skin loading, the close handler and the slots, each handing over to the class
// that does the work.
#include "app/tcApWidget.h"

#include "app/tcAdminActions.h"
#include "app/tcApMenu.h"
#include "app/tcApTimers.h"
#include "app/tcApWiring.h"
#include "app/tcAutoload.h"
#include "app/tcConnectionPlug.h"
#include "app/tcJournalDlg.h"
#include "app/tcJournalPlug.h"
#include "app/tcLinkLifecycle.h"
#include "app/tcSkinLoader.h"
#include "app/tcSkinStatus.h"
#include "app/tcSplash.h"
#include "app/tcWindowPlace.h"
#include "core/tcAppContext.h"
#include "journal/tcJournalRecorder.h"
#include "link/tcApIface.h"
#include "presets/tcPresetLibrary.h"
#include "presets/tcPresetSave.h"
#include "presets/tcPresetTakeDlg.h"
#include "storage/tcConfigStore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QThread>

#include <utility>

namespace {
// The change callbacks of the live sets and the globals run on whichever thread changed the value.
void settings_changed(void* widget, uint16_t id, int processor, int source)
{
    static_cast<tcApWidget*>(widget)->on_settings_changed(id, processor, source);
}
void globals_changed(void* widget, uint16_t id, int source)
{
    static_cast<tcApWidget*>(widget)->on_globals_changed(id, source);
}

tcDirtyListener dirty_signals(tcApWidget* widget)
{
    tcDirtyListener l;
    l.user = widget;
    l.map_settings_dirty = [](void* w, int ch) {
        emit static_cast<tcApWidget*>(w)->sig_map_settings_dirty(ch);
    };
    l.gui_settings_dirty = [](void* w, int ch) { static_cast<tcApWidget*>(w)->notify_gui_dirty(ch); };
    l.map_globals_dirty = [](void* w, int) { emit static_cast<tcApWidget*>(w)->sig_map_globals_dirty(); };
    l.gui_globals_dirty = [](void* w, int) { static_cast<tcApWidget*>(w)->notify_gui_dirty(-1); };
    return l;
}

constexpr int kNoSkinWidth = 300;
constexpr int kNoSkinHeight = 150;
} // namespace

tcApWidget::tcApWidget(QWidget* parent) : tcGQGuiWidget(parent)
{
    // The only connection made before initialise(); not queued.
    connect(this, &tcApWidget::sig_install_factory_presets, this, &tcApWidget::slot_install_factory_presets);
    m_prompt = std::make_unique<tcDialogPrompt>(this);
}

tcApWidget::~tcApWidget()
{
    // A window destroyed without being closed (tests) releases in the close handler's order as well.
    m_lifecycle.reset();
    m_timers.reset();
    m_menu.reset();
    delete_bench();
    m_context.reset();
}

void tcApWidget::initialise(const QStringList& args, const QString& documents)
{
    setWindowTitle(QStringLiteral("Sondrel Audio Processing Zephan"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/melkar_vee.png")));
    m_context = std::make_unique<tcAppContext>(args, documents);
    m_context->prompt = m_prompt.get();
    m_skin_loader = std::make_unique<tcSkinLoader>(*m_context);
    tcLinkTables& tables = *m_context->tables;
    tables.version.clear();
    emit sig_recv_version();

    m_menu = std::make_unique<tcApMenu>(this);
    if (wire_main_widget(this, &tables.hub) != 0)
        qWarning("main window: some of its signals are not wired");
    tables.router.set_listener(dirty_signals(this));
    tables.live.set_callback(settings_changed, this);
    tables.globals.set_callback(globals_changed, this);
    plug_journal(*this);
    connect(&m_context->status, &tcAppStatus::sig_changed, this, &tcApWidget::push_status_to_skin);
    push_status_to_skin();
    plug_connection(*this);

    m_timers = std::make_unique<tcApTimers>(this);
    connect(&m_context->status, &tcAppStatus::sig_changed, this, &tcApWidget::follow_online_mode);
    follow_online_mode();
    center_on_screen();
    emit sig_preset_pkg_install();
    emit sig_startup_connect();
    emit sig_crc_check();
}

tcKX9Bench* tcApWidget::kx9_bench() const
{
    return static_cast<tcKX9Bench*>(bench());
}

void tcApWidget::set_lifecycle(std::unique_ptr<tcLinkLifecycle> lifecycle)
{
    m_lifecycle = std::move(lifecycle);
}

void tcApWidget::set_prompt_answerer(tcPrompt* answerer)
{
    m_prompt->set_answerer(answerer);
}

// ---- skin

int tcApWidget::load_skin(const QString& name, bool packed, bool builtin)
{
    delete m_no_skin_notice;
    m_no_skin_notice = nullptr;
    if (m_skin_loader->load(*this, name, packed, builtin, m_group_factory) != 0)
        return -1;
    m_skin_name = builtin ? QString() : name;
    m_skin_packed = packed && !builtin;
    if (wire_control_groups(this, *kx9_bench()) != 0)
        qWarning("main window: some signals of the skin's control groups are not wired");
    push_status_to_skin();
    after_skin_loaded();
    update();
    return 0;
}

void tcApWidget::load_configured_skin()
{
    tcConfigStore& store = *m_context->config;
    // Taken whole: a name the chooser could store loads; a longer one (written by hand) is refused.
    const QString name = store.get_string("SKIN", "name", "default");
    const bool packed = store.get_int("SKIN", "file", 1) != 0;
    if (load_skin(name, packed, false) != 0 && load_skin(QStringLiteral("default"), true, false) != 0 &&
        load_skin(QString(), false, true) != 0) {
        // The built-in skin has nothing to show: say so rather than leave an empty window.
        m_no_skin_notice = new QLabel(this);
        m_no_skin_notice->setText(QStringLiteral("No skin could be loaded.\nThe diagnostic log says why:\n%1")
                                      .arg(m_context->log_path));
        m_no_skin_notice->setWordWrap(true);
        m_no_skin_notice->setAlignment(Qt::AlignCenter);
        m_no_skin_notice->setAutoFillBackground(true);
        m_no_skin_notice->setMargin(8);
        resize(kNoSkinWidth, kNoSkinHeight);
        m_no_skin_notice->setGeometry(rect());
        m_no_skin_notice->show();
    }
    if (!restore_window_position(*this, store))
        center_on_screen();
}

void tcApWidget::push_status_to_skin()
{
    const tcAppStatus& status = m_context->status;
    if (m_menu)
        m_menu->set_online(status.online());
    if (bench())
        push_status_to_bench(*bench(), status);
}

void tcApWidget::follow_online_mode()
{
    // Meter blocks come only over a link, and a link exists only in on-line mode: off line the meter timer
    // would wake the console ten times a second for nothing.
    const bool on = m_context->status.online();
    if (!m_timers || m_timers->timer(tcApTimers::kMeter).isActive() == on)
        return;
    if (on && m_context->tables) {
        uint8_t stale[kMeterBlockSize]; // a block an earlier link left is never shown
        m_context->tables->meters.take(stale);
    }
    m_timers->set_running(tcApTimers::kMeter, on);
}

// ---- virtual operations

void tcApWidget::center_on_screen()
{
    tcGQGuiWidget::center_on_screen();
}

void tcApWidget::popup_menu(const QPoint& global)
{
    if (m_menu)
        m_menu->menu()->popup(global);
}

void tcApWidget::context_menu_at(int global_x, int global_y)
{
    popup_menu(QPoint(global_x, global_y));
}

void tcApWidget::on_settings_changed(uint16_t param, int processor, int source)
{
    m_context->tables->router.on_settings_changed(param, processor, source);
    if (m_context->journal)
        m_context->journal->settings_changed(param, processor, source);
}

void tcApWidget::on_globals_changed(uint16_t param, int source)
{
    m_context->tables->router.on_globals_changed(param, source);
    if (m_context->journal)
        m_context->journal->globals_changed(param, source);
}

void tcApWidget::show_meters(const uint8_t* block)
{
    if (tcKX9Bench* b = kx9_bench())
        b->broadcast_meter_data(block);
}

// ---- close handler

void tcApWidget::closeEvent(QCloseEvent* event)
{
    m_timers.reset();
    m_about.reset();
    delete m_take_dialog;
    delete m_journal_dialog;
    m_menu.reset();
    // The link goes first: its receive thread writes into the parameter sets until it has ended.
    if (m_lifecycle)
        m_lifecycle->close_link();
    if (m_context && m_context->config)
        store_window_position(*this, *m_context->config);
    if (m_context)
        m_context->release_objects();
    tcGQGuiWidget::closeEvent(event); // the bench
    if (m_context) {
        // Written here rather than on release, so the operator still hears of a store that cannot be written.
        if (m_context->config && m_context->config->flush() != 0)
            m_prompt->warn(QStringLiteral("Settings Not Saved"), m_context->config->error_text());
        m_context->release_store();
    }
    m_lifecycle.reset();
}

// ---- slots

void tcApWidget::slot_exitMenu()
{
    QApplication::closeAllWindows();
}

void tcApWidget::slot_minimize()
{
    showMinimized();
}

void tcApWidget::slot_about()
{
    m_about = std::make_unique<tcSplash>(QPixmap(QStringLiteral(":/Resources/splash.bmp")));
    m_about->show();
    m_about->repaint();
}

void tcApWidget::notify_gui_dirty(int ch)
{
    if (ch >= 8)
        return; // no such processor
    if (QThread::currentThread() == thread()) {
        if (ch < 0)
            emit sig_gui_globals_dirty();
        else
            emit sig_gui_settings_dirty(ch);
        return;
    }
    const unsigned slot = ch < 0 ? 8 : unsigned(ch);
    if (m_gui_dirty_pending[slot].exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this, slot] {
            m_frame_dirty |= 1u << slot;
            request_frame();
        },
        Qt::QueuedConnection);
}

void tcApWidget::prepare_frame()
{
    // The slots run here, not through the queued signals: what they change is painted in this frame.
    const unsigned dirty = std::exchange(m_frame_dirty, 0u);
    for (int ch = 0; ch < 8; ++ch)
        if (dirty & (1u << ch))
            slot_gui_settings_dirty(ch);
    if (dirty & (1u << 8))
        slot_gui_globals_dirty();
}

void tcApWidget::slot_gui_settings_dirty(int ch)
{
    if (ch >= 0 && ch < 8)
        m_gui_dirty_pending[size_t(ch)] = false;
    tcLinkTables* tables = m_context->tables.get();
    tcKX9Bench* b = kx9_bench();
    if (!tables)
        return;
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id))
        if (tables->gui_dirty.take(ch, id) && b)
            b->broadcast_param_changed(id, ch);
}

void tcApWidget::slot_map_settings_dirty(int ch)
{
    if (m_context->link)
        m_context->link->send_settings(ch);
}

void tcApWidget::slot_gui_globals_dirty()
{
    m_gui_dirty_pending[8] = false;
    tcLinkTables* tables = m_context->tables.get();
    tcKX9Bench* b = kx9_bench();
    if (!tables)
        return;
    for (uint16_t id = first_global_param(); id != kParamEnd; id = next_global_param(id))
        if (tables->gui_globals.take(id) && b)
            b->broadcast_global_changed(id);
}

void tcApWidget::slot_map_globals_dirty()
{
    if (m_context->link && m_context->tables)
        m_context->link->send_globals(m_context->tables->map_globals);
}

void tcApWidget::slot_password_dlg()
{
    if (m_lifecycle)
        m_lifecycle->password_dialog();
}

void tcApWidget::slot_version_dlg()
{
    if (m_lifecycle)
        m_lifecycle->version_dialog();
}

void tcApWidget::slot_lbn_dlg()
{
    const QString program =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("Quorvex"));
    if (QFileInfo(program).isExecutable())
        QProcess::startDetached(program, {});
}

void tcApWidget::slot_pset_take()
{
    // One take dialog at a time; it lives until the next "Take..." or the close handler.
    delete m_take_dialog;
    auto* take = new tcPresetTakeDlg(*m_context, m_context->status.is_connected(), QString(), this);
    m_take_dialog = take;
    take->show();
    take->raise();
    take->activateWindow();
}

void tcApWidget::slot_pset_save()
{
    if (m_lifecycle && m_lifecycle->require_online(QStringLiteral("Preset Save")) == 0)
        pset_menu_save(*m_context, this);
}

void tcApWidget::slot_preset_dlg()
{
    run_preset_library(*m_context, m_context->status.is_connected(), this, [this] { slot_ptree_change(); });
    slot_ptree_change();
}

void tcApWidget::slot_ptree_change()
{
    // The preset trees on the main screen listen to it.
    emit sig_ptree_change();
}

void tcApWidget::slot_device_dlg()
{
    run_device_dialog(*this);
}

void tcApWidget::slot_choose_skin()
{
    run_skin_chooser(*this);
}

void tcApWidget::slot_connecting()
{
    if (m_lifecycle)
        m_lifecycle->on_connecting();
}

void tcApWidget::slot_connect()
{
    if (m_lifecycle)
        m_lifecycle->on_connect();
}

void tcApWidget::slot_connect_rejected()
{
    if (m_lifecycle)
        m_lifecycle->on_connect_rejected();
}

void tcApWidget::slot_connect_accepted()
{
    if (m_lifecycle)
        m_lifecycle->on_connect_accepted();
}

void tcApWidget::slot_disconnect()
{
    if (m_lifecycle)
        m_lifecycle->on_disconnect();
}

void tcApWidget::slot_menu_on_line()
{
    if (m_lifecycle)
        m_lifecycle->set_online(!m_context->status.online());
    push_status_to_skin(); // the menu tick follows the mode, not the click
}

void tcApWidget::slot_startup_connect()
{
    if (m_lifecycle)
        m_lifecycle->set_online(m_context->status.online());
}

void tcApWidget::slot_meter_timer()
{
    if (m_lifecycle)
        m_lifecycle->meter_tick();
}

void tcApWidget::slot_ping_timer()
{
    if (m_lifecycle)
        m_lifecycle->ping_tick();
}

void tcApWidget::slot_request_meters()
{
    if (m_lifecycle)
        m_lifecycle->request_meters();
}

void tcApWidget::slot_crc_check()
{
    if (m_lifecycle)
        m_lifecycle->crc_check();
}

void tcApWidget::slot_sgmap_version_update(int c, int f)
{
    if (m_lifecycle)
        m_lifecycle->sgmap_version_update(c, f);
}

void tcApWidget::slot_install_factory_presets()
{
    if (!m_lifecycle)
        return;
    if (m_prompt->box_open()) {
        // Asked once when the open box is closed, and only if the unit is still there to install into.
        if (!m_factory_question_waiting) {
            m_factory_question_waiting = true;
            m_prompt->after_boxes([this] {
                m_factory_question_waiting = false;
                if (m_context->status.is_connected())
                    slot_install_factory_presets();
            });
        }
        return;
    }
    // The question and the install that follows count as one box: messages meanwhile wait for their end.
    m_prompt->one_box_at_a_time([this] { m_lifecycle->install_factory_presets(); });
}

void tcApWidget::slot_animate_timer()
{
    if (tcBench* b = bench())
        b->tick();
}

void tcApWidget::slot_preset_pkg_install()
{
    install_autoload_packages(*m_context);
}

void tcApWidget::slot_tabs_options()
{
    run_labels_dialog(*this);
}

void tcApWidget::slot_journal()
{
    if (!m_journal_dialog)
        m_journal_dialog = new tcJournalDlg(*m_context, this);
    m_journal_dialog->show();
    m_journal_dialog->raise();
    m_journal_dialog->activateWindow();
}
