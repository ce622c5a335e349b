// The processor presets pane.
#include "presets/tcPDlgArcBox.h"

#include "core/tcAppContext.h"
#include "core/tcConsoleUnit.h"
#include "core/tcSlotCommands.h"
#include "core/tcSlotReads.h"
#include "core/tcSlotStore.h"
#include "model/tcPresetDirectory.h"
#include "model/tcPresetList.h"
#include "presets/CPresetRenameDlg.h"
#include "presets/CPresetsDlg.h"
#include "presets/tcFactoryInstallText.h"
#include "presets/tcGrabPushProgress.h"
#include "presets/tcPresetContext.h"
#include "presets/tcPresetIcons.h"
#include "presets/tcPresetKinds.h"
#include "presets/tcPresetSave.h"
#include "presets/tcPresetSaveDlg.h"
#include "presets/tcTransferReport.h"
#include "storage/tcFactoryPackage.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace {
// The same caption serves both the save dialog for creating a package and the open dialog for
// installing one.
constexpr char kPackageCaption[] = "Build Factory Preset Package";
constexpr char kPackageFilter[] = "Factory Preset Packages (*.fpp)";

// Both columns of a row are drawn in the colour of its lock state. Any state other than the three
// named ones is drawn in the default colour.
QColor lock_colour(uint8_t lock)
{
    switch (lock) {
    case kLockLocked:
        return QColor::fromRgba(0xff0000c0);
    case kLockFactory:
        return QColor::fromRgba(0xffc00000);
    case kLockFourth:
        return QColor::fromRgba(0xff808000);
    default:
        return QColor::fromRgba(0xff000000);
    }
}
} // namespace

// Technician and factory mode are read once here. build_menu creates the factory-lock and
// package-creation actions only if those modes were on at this moment.
tcPDlgArcBox::tcPDlgArcBox(tcAppContext& ctx, QWidget* parent, bool online)
    : tcPDlgListBox(parent, online), m_ctx(ctx), m_tech_mode(tcPresetContext::tech_mode_now(ctx)),
      m_factory_mode(tcPresetContext::factory_mode_now(ctx)), m_show(default_preset_show(ctx))
{
    setEnabled(online);
    setProperty("showDropIndicator", true);
    setDragEnabled(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setColumnCount(2);
    setHeaderLabels({"#", "On Sondrel"});
    headerItem()->setToolTip(0, "Processor preset number");
    headerItem()->setToolTip(1, "Presets in the processor");
    setRootIsDecorated(false);
    // build_menu must run before update_actions, which dereferences the paste and install actions
    // without a null check.
    build_menu();
    update_actions();
}

void tcPDlgArcBox::set_online(bool on)
{
    // update_actions is called last because it reads isEnabled() to decide whether to grey every
    // action.
    set_online_flag(on);
    setEnabled(on);
    update_actions();
}

bool tcPDlgArcBox::require_online(const char* title)
{
    if (tcPresetContext::unit_online(m_ctx))
        return true;
    tell_not_online(title);
    return false;
}

void tcPDlgArcBox::tell_not_online(const char* title)
{
    m_ctx.prompt->inform(title, tcAppStatus::kNotOnlineText, box_parent());
}

tcUnitPort tcPDlgArcBox::unit()
{
    // The port's callback captures this pane, so a port must not be kept beyond the pane's life.
    tcUnitPort port = console_unit(m_ctx);
    // The pane shows the wait cursor while the unit is waited for.
    port.on_wait = [this](bool waiting) { setCursor(waiting ? Qt::WaitCursor : Qt::ArrowCursor); };
    return port;
}

void tcPDlgArcBox::tell_stopped(const tcUnitOpResult& r, const Words& words)
{
    // Only a transfer that stopped partway is reported here. Refusals, cancellations and an
    // offline unit are told by each caller. The total is the number of outcomes, done or not.
    if (r.status != tcUnitOpResult::Status::kStopped)
        return;
    const int total = static_cast<int>(r.outcomes.size());
    m_ctx.prompt->warn(words.title,
                       transfer_stopped_text(words.done, words.not_done, r.count(tcSlotOutcome::State::kDone),
                                             total, r.slots_not_done(), r.failure),
                       box_parent());
}

void tcPDlgArcBox::build_menu()
{
    QMenu* menu = context_menu();
    // The tab in each text puts the shortcut label at the right of the menu entry. A shortcut is
    // set only when a key is given, so Rename, the lock commands and the view entries have none.
    auto add = [&](QMenu* into, const char* text, void (tcPDlgArcBox::*slot)(), QKeySequence key = {}) {
        QAction* a = into->addAction(text);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    Actions& a = m_actions;
    a.save = add(menu, "Save\tCtrl+S", &tcPDlgArcBox::slot_save, QKeySequence("Ctrl+S"));
    a.take = add(menu, "Take\tCtrl+T", &tcPDlgArcBox::slot_take, QKeySequence("Ctrl+T"));
    menu->addSeparator();
    a.copy = add(menu, "Copy\tCtrl+C", &tcPDlgArcBox::slot_copy, QKeySequence("Ctrl+C"));
    a.paste = add(menu, "Paste\tCtrl+V", &tcPDlgArcBox::slot_paste, QKeySequence("Ctrl+V"));
    a.del = add(menu, "Delete\tDel", &tcPDlgArcBox::slot_delete, QKeySequence(Qt::Key_Delete));
    a.rename = add(menu, "Rename...", &tcPDlgArcBox::slot_rename);
    menu->addSeparator();
    a.lock = add(menu, "Lock Preset", &tcPDlgArcBox::slot_lock);
    a.unlock = add(menu, "Un-Lock Preset", &tcPDlgArcBox::slot_unlock);
    // Outside technician mode factory_lock stays null. update_actions and fill_menu_bar skip null
    // actions.
    if (m_tech_mode)
        a.factory_lock = add(menu, "Factory Lock Preset", &tcPDlgArcBox::slot_factory_lock);
    menu->addSeparator();
    a.install_factory_pkg =
        add(menu, "Install Factory Preset Package", &tcPDlgArcBox::slot_install_factory_pkg);
    // Outside factory mode create_factory_pkg stays null. Package creation never appears in the
    // menu bar, only in this context menu.
    if (m_factory_mode)
        a.create_factory_pkg =
            add(menu, "Create Factory Preset Package", &tcPDlgArcBox::slot_create_factory_pkg);
    menu->addSeparator();
    QMenu* view = menu->addMenu("View");
    a.view = add(view, "Settings...", &tcPDlgArcBox::slot_view);
    a.diff = add(view, "Diff...", &tcPDlgArcBox::slot_diff);
    view->addSeparator();
    a.print = add(view, "Print...", &tcPDlgArcBox::slot_print);
    if (m_factory_mode) {
        menu->addSeparator();
        QMenu* sg = menu->addMenu("SGUI Flags");
        a.sg_view = add(sg, "View...", &tcPDlgArcBox::slot_sg_view);
    } else {
        // No menu shows it; it exists so the action set is the same in every mode.
        a.sg_view = new QAction("View...", menu);
        connect(a.sg_view, &QAction::triggered, this, &tcPDlgArcBox::slot_sg_view);
    }
}

void tcPDlgArcBox::fill_menu_bar(QMenuBar* bar)
{
    const Actions& a = m_actions;
    QMenu* file = bar->addMenu("&File");
    // The menu bar reuses the context menu's QAction objects, so one update_actions call greys
    // both menus alike.
    file->addActions({a.save, a.take});
    QMenu* edit = bar->addMenu("&Edit");
    edit->addActions({a.copy, a.paste});
    edit->addSeparator();
    edit->addActions({a.del, a.rename});
    edit->addSeparator();
    edit->addActions({a.lock, a.unlock});
    if (a.factory_lock)
        edit->addAction(a.factory_lock);
    QMenu* view = bar->addMenu("&View");
    view->addActions({a.view, a.diff});
    view->addSeparator();
    view->addAction(a.print);
    if (m_factory_mode)
        bar->addMenu("&SGUI Flags")->addAction(a.sg_view);
}

void tcPDlgArcBox::populate()
{
    const tcPresetDirectory& dir = tcPresetContext::directory(m_ctx);
    // The rows are kept and rewritten: the list is refilled on every summary report.
    if (topLevelItemCount() != tcPresetDirectory::kSlots) {
        clear();
        QList<QTreeWidgetItem*> rows;
        rows.reserve(tcPresetDirectory::kSlots);
        for (int slot = 0; slot < tcPresetDirectory::kSlots; ++slot) {
            auto* item = new QTreeWidgetItem;
            item->setText(0, QString::asprintf("%03d", slot + 1));
            item->setData(0, kKindRole, slot);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            rows << item;
        }
        addTopLevelItems(rows);
    }
    // The selection is cleared on every call, even when no row text changes.
    clearSelection();
    for (int slot = 0; slot < tcPresetDirectory::kSlots; ++slot) {
        // The row is dereferenced without a check, so the directory must have a row for every slot
        // below kSlots.
        const tcPresetSummary& row = *dir.row(slot);
        QTreeWidgetItem* item = topLevelItem(slot);
        // An unused slot shows an empty name.
        const QString name = row.used ? row.name_qstring() : QString();
        // Most reports change one row: rows whose name and lock state are as shown stay untouched.
        const QVariant shown_lock = item->data(1, kKindRole);
        // Column 1's kKindRole holds the lock state last drawn. On a new row it is invalid, so
        // every new row is written once.
        if (shown_lock.isValid() && shown_lock.toInt() == row.lock && item->text(1) == name)
            continue;
        item->setData(1, kKindRole, row.lock);
        item->setText(1, name);
        item->setIcon(0, tcPresetIcons::for_lock(row.lock));
        const QBrush colour(lock_colour(row.lock));
        item->setForeground(0, colour);
        item->setForeground(1, colour);
    }
}

QList<int> tcPDlgArcBox::selected_slots() const
{
    QList<int> slot_numbers;
    // The slot is read from column 0's data, not from its text, so display numbering cannot shift
    // it.
    for (QTreeWidgetItem* item : selectedItems())
        slot_numbers << item->data(0, kKindRole).toInt();
    return slot_numbers;
}

void tcPDlgArcBox::update_actions()
{
    const Actions& a = m_actions;
    const QList<QAction*> all = {a.save,
                                 a.take,
                                 a.copy,
                                 a.paste,
                                 a.del,
                                 a.rename,
                                 a.lock,
                                 a.factory_lock,
                                 a.unlock,
                                 a.print,
                                 a.view,
                                 a.diff,
                                 a.create_factory_pkg,
                                 a.sg_view};
    auto set = [](std::initializer_list<QAction*> actions, bool on) {
        for (QAction* action : actions)
            if (action)
                action->setEnabled(on);
    };
    // Install stays enabled even on a disabled pane; its slot then tells the operator the unit is
    // offline. The list holds every other action, null or not.
    a.install_factory_pkg->setEnabled(true);
    if (!isEnabled()) {
        for (QAction* action : all)
            if (action)
                action->setEnabled(false);
        return;
    }
    const QList<int> slot_numbers = selected_slots();
    const int n = static_cast<int>(slot_numbers.size());
    const CPresetsDlg* dlg = dialog();
    set({a.save, a.take}, n == 1);
    a.paste->setEnabled(n == 1 && dlg && dlg->clipboard().count() > 0);
    set({a.copy, a.del, a.rename, a.lock, a.factory_lock, a.unlock, a.print, a.view, a.diff, a.sg_view,
         a.create_factory_pkg},
        n >= 1);
    const tcPresetDirectory& dir = tcPresetContext::directory(m_ctx);
    // One unused slot in the selection greys Copy, Print, View and Diff. Delete, Rename and the
    // lock commands stay enabled. Example: selecting slots 3 and 5 with 5 empty leaves Copy
    // greyed.
    for (int slot : slot_numbers) {
        const tcPresetSummary* row = dir.row(slot);
        if (row && !row->used) {
            set({a.copy, a.print, a.view, a.diff}, false);
            break;
        }
    }
}

void tcPDlgArcBox::selection_keys(QStringList& keys)
{
    keys.clear();
    const tcPresetDirectory& dir = tcPresetContext::directory(m_ctx);
    for (int slot : selected_slots()) {
        const tcPresetSummary* row = dir.row(slot);
        // Keys are 0-based slot numbers in decimal, and unused slots are skipped. Example: the row
        // shown as "005" gives the key "4".
        if (row && row->used)
            keys << QString::asprintf("%d", slot);
    }
}

void tcPDlgArcBox::load_presets(const QStringList& keys, tcPresetList& out)
{
    // Refused before the list is cleared: the clipboard keeps its presets.
    if (!require_online("Preset Copy"))
        return;
    out.clear();
    QList<int> slot_numbers;
    for (const QString& key : keys)
        slot_numbers << key.toInt();
    // The progress window is closed by reset() before any stopped-transfer warning, so the warning
    // is not covered by it.
    auto progress = std::make_unique<tcGrabPushProgress>(parentWidget());
    progress->show();
    tcUnitPort port = unit();
    // The first preset not read ends the copy (a dropped link at once): the clipboard keeps what was read,
    // and the operator learns which were not.
    const tcUnitOpResult r = read_slots(
        port, tcUnitOp::kCopy, slot_numbers,
        [&](int, const tcSettings& set, const tcPresetSummary& stored) { out.append(stored, &set); },
        [&](int i, int n, const QString& name) { progress->set_progress(i, n, name); });
    progress.reset();
    tell_stopped(r, {"Preset Copy", "Copied", "copied"});
}

void tcPDlgArcBox::slot_copy()
{
    if (!dialog())
        return;
    QStringList keys;
    selection_keys(keys);
    load_presets(keys, dialog()->clipboard());
    // Actions are refreshed afterwards because Paste depends on the clipboard count that the copy
    // has just changed.
    update_actions();
}

void tcPDlgArcBox::paste_presets(tcPresetList& list)
{
    const QList<int> slot_numbers = selected_slots();
    // A paste needs exactly one selected row, which becomes the first destination; an empty list
    // does nothing.
    if (slot_numbers.size() == 1 && list.count() > 0)
        paste_presets_at(list, slot_numbers.front());
}

void tcPDlgArcBox::paste_presets_at(tcPresetList& list, int first)
{
    if (!require_online("Preset Paste"))
        return;
    // The progress window is created on the first progress call. A store that is refused or gets
    // no further never shows it.
    std::unique_ptr<tcGrabPushProgress> progress;
    tcUnitPort port = unit();
    const tcUnitOpResult r = store_into_slots(
        port, paste_request(m_ctx, list, first), *m_ctx.prompt, [&](int i, int n, const QString& name) {
            if (!progress) {
                progress = std::make_unique<tcGrabPushProgress>(parentWidget());
                progress->show();
            }
            progress->set_progress(i, n, name);
        });
    progress.reset();
    // Offline and refused stores return without the signal. Every other status, including a
    // partial stop, emits sig_summary_changed after any warning.
    switch (r.status) {
    case tcUnitOpResult::Status::kNotOnline:
        tell_not_online("Preset Paste");
        return;
    case tcUnitOpResult::Status::kRefused:
        m_ctx.prompt->warn("Preset Paste", "One or more of the destination presets is locked.", box_parent());
        return;
    default:
        tell_stopped(r, {"Preset Paste", "Stored", "stored"});
        emit sig_summary_changed();
    }
}

void tcPDlgArcBox::slot_paste()
{
    if (dialog())
        paste_presets(dialog()->clipboard());
}

void tcPDlgArcBox::slot_save()
{
    const QList<int> slot_numbers = selected_slots();
    if (slot_numbers.size() != 1 || !require_online("Preset Save"))
        return;
    // The save dialog works with 1-based numbers and the result is turned back into a slot.
    // Example: number 5 is saved to slot 4.
    tcPresetSaveDlg save(*m_ctx.prompt, tcPresetSaveDlg::kUnit, slot_numbers.front() + 1,
                         &tcPresetContext::directory(m_ctx), box_parent());
    if (save.exec() != QDialog::Accepted)
        return;
    save_preset_to_unit(m_ctx, save.number() - 1, save.name(), box_parent());
}

void tcPDlgArcBox::slot_take()
{
    const QList<int> slot_numbers = selected_slots();
    if (slot_numbers.size() != 1 || !require_online("Preset Take"))
        return;
    tcUnitPort port = unit();
    // The selected slot is recalled into the processor current at the moment of the command.
    recall_slot(port, tcPresetContext::current_processor(m_ctx), slot_numbers.front());
}

void tcPDlgArcBox::slot_delete()
{
    const QList<int> slot_numbers = selected_slots();
    if (slot_numbers.isEmpty() || !require_online("Preset Delete"))
        return;
    CPresetsDlg* dlg = dialog();
    tcUnitPort port = unit();
    // While the delete is sent, the library dialog (if any) suspends its populate and resumes when
    // sending ends.
    const tcUnitOpResult r =
        delete_slots(port, slot_numbers, *m_ctx.prompt, box_parent(), [dlg](bool sending) {
            if (dlg)
                dlg->set_suspend_populate(sending);
        });
    switch (r.status) {
    case tcUnitOpResult::Status::kRefused:
        m_ctx.prompt->warn("Preset Delete", "One or more of the selected presets is locked.", box_parent());
        return;
    case tcUnitOpResult::Status::kNotOnline:
        tell_not_online("Preset Delete");
        return;
    // A delete the operator cancelled ends silently with no signal.
    case tcUnitOpResult::Status::kCancelled:
        return;
    default:
        emit sig_summary_changed();
    }
}

void tcPDlgArcBox::slot_rename()
{
    struct Entry
    {
        int slot;
        QString name;
    };
    // Slot and current name are captured before any dialog opens, and each rename dialog starts
    // from the captured name.
    QList<Entry> entries;
    for (QTreeWidgetItem* item : selectedItems())
        entries << Entry{item->data(0, kKindRole).toInt(), item->text(1)};
    if (entries.isEmpty() || !require_online("Preset Rename"))
        return;
    for (const Entry& e : entries) {
        CPresetRenameDlg rename(*m_ctx.prompt, CPresetRenameDlg::kPreset, box_parent());
        rename.set_name(e.name);
        // A cancelled dialog or an empty name skips only that preset.
        if (rename.exec() != QDialog::Accepted || rename.name().isEmpty())
            continue;
        tcUnitPort port = unit();
        // Loss of the link ends the remaining renames. The signal below is emitted in every case,
        // even when each dialog was cancelled.
        if (rename_slot(port, e.slot, rename.name()).status == tcUnitOpResult::Status::kNotOnline) {
            tell_not_online("Preset Rename");
            break;
        }
    }
    emit sig_summary_changed();
}

void tcPDlgArcBox::slot_lock()
{
    if (!require_online("Preset Lock"))
        return;
    tcUnitPort port = unit();
    // Only refused slots are reported, one warning per slot; other outcomes pass without a
    // message.
    for (const tcSlotOutcome& s : lock_slots(port, selected_slots()).outcomes)
        if (s.state == tcSlotOutcome::State::kRefused)
            m_ctx.prompt->warn("Preset Lock Error",
                               QString("Presets %1 \"%2\" is factory locked.").arg(s.slot + 1).arg(s.name),
                               box_parent());
}

void tcPDlgArcBox::slot_unlock()
{
    if (!require_online("Preset Unlock"))
        return;
    tcUnitPort port = unit();
    // Technician mode is read at this moment and passed to the core with the selected slots.
    const tcUnitOpResult r = unlock_slots(port, selected_slots(), tcPresetContext::tech_mode_now(m_ctx));
    for (const tcSlotOutcome& s : r.outcomes)
        if (s.state == tcSlotOutcome::State::kRefused)
            m_ctx.prompt->warn("Preset Lock Error",
                               QString::asprintf("Preset %d \"%s\" is factory locked.", s.slot + 1,
                                                 s.name.toLatin1().constData()),
                               box_parent());
}

void tcPDlgArcBox::slot_factory_lock()
{
    // Technician mode is checked again at call time, since the action was built from the mode at
    // construction. The outcome of the factory lock is not reported.
    if (!tcPresetContext::tech_mode_now(m_ctx) || !require_online("Preset Lock"))
        return;
    tcUnitPort port = unit();
    factory_lock_slots(port, selected_slots(), tcPresetContext::tech_mode_now(m_ctx));
}

bool tcPDlgArcBox::show_missing(bool missing)
{
    // The argument is returned unchanged, so callers can write "if (show_missing(...)) return;".
    if (missing)
        m_ctx.prompt->inform("Preset Library", "This view is not available in this version.", box_parent());
    return missing;
}

void tcPDlgArcBox::for_each_selected_preset(const Words& words, const PresetVisit& visit)
{
    if (!require_online(words.title))
        return;
    tcUnitPort port = unit();
    // The first preset not read ends the command (a dropped link at once).
    tell_stopped(read_slots(port, tcUnitOp::kRead, selected_slots(), visit), words);
}

void tcPDlgArcBox::slot_view()
{
    // An empty view function in m_show counts as a view not available.
    if (show_missing(!m_show.view))
        return;
    for_each_selected_preset({"Preset View", "Showed", "shown"},
                             [this](int, const tcSettings& set, const tcPresetSummary& stored) {
                                 m_show.view(set, stored, box_parent());
                             });
}

void tcPDlgArcBox::slot_diff()
{
    if (show_missing(!m_show.diff))
        return;
    for_each_selected_preset({"Preset Diff", "Compared", "compared"}, [this](int, const tcSettings& set,
                                                                             const tcPresetSummary& stored) {
        // The live settings are read inside the callback, once for each preset compared. A summary
        // with their checksums, marked used, is built so the live side has a summary like each
        // stored preset.
        const SETTINGS& live = *m_ctx.tables->live.set(tcPresetContext::current_processor(m_ctx));
        tcPresetSummary current;
        current.clear();
        current.used = 1;
        current.set_checksums(live);
        m_show.diff(live, current, "Current", set, stored, "On Sondrel", parentWidget());
    });
}

void tcPDlgArcBox::slot_print()
{
    if (show_missing(!m_show.print))
        return;
    for_each_selected_preset({"Preset Print", "Printed", "printed"}, [this](int slot, const tcSettings& set,
                                                                            const tcPresetSummary& stored) {
        // The file name is the row's shown name plus ".qzl". Example: slot 2 named "Hall" prints
        // as "Hall.qzl". topLevelItem(slot) relies on row index equalling the slot.
        m_show.print(set, stored, topLevelItem(slot)->text(1) + ".qzl", parentWidget());
    });
}

void tcPDlgArcBox::slot_sg_view()
{
    if (show_missing(!m_show.sg_flags))
        return;
    const tcPresetDirectory& dir = tcPresetContext::directory(m_ctx);
    QVector<tcSgFlagRow> rows;
    for (QTreeWidgetItem* item : selectedItems()) {
        const tcPresetSummary& row = *dir.row(item->data(0, kKindRole).toInt());
        // Unused slots are left out. Each label is the number text, three spaces and the name, for
        // example "003   Hall". The viewer is called even if no row is left.
        if (row.used)
            rows.append({item->text(0) + "   " + item->text(1), row.sg_flag});
    }
    m_show.sg_flags(rows, box_parent());
}

void tcPDlgArcBox::slot_create_factory_pkg()
{
    if (!require_online("Create Factory Preset Package"))
        return;
    const QString path =
        QFileDialog::getSaveFileName(box_parent(), kPackageCaption, QString(), kPackageFilter);
    if (path.isEmpty())
        return;
    const QList<int> slot_numbers = selected_slots();
    auto progress = std::make_unique<tcGrabPushProgress>(parentWidget());
    progress->show();
    tcUnitPort port = unit();
    QString error;
    const int rc = build_factory_package(
        path, slot_numbers, port,
        [&](int i, int n, const QString& text) { progress->set_progress(i, n, text); },
        [this](const QString& title, const QString& text) { m_ctx.prompt->inform(title, text, this); },
        &error);
    // A nonzero return shows the error text filled in by build_factory_package below a fixed first
    // line.
    if (rc != 0)
        m_ctx.prompt->inform("Error", "Unable to create factory preset package.\n" + error, box_parent());
}

void tcPDlgArcBox::slot_install_factory_pkg()
{
    if (!require_online("Install Factory Preset Package"))
        return;
    const QString path =
        QFileDialog::getOpenFileName(box_parent(), kPackageCaption, QString(), kPackageFilter);
    if (path.isEmpty())
        return;
    const tcPresetDirectory& dir = tcPresetContext::directory(m_ctx);
    QList<int> overwritten;
    // A used slot in the package that is not already factory locked counts as overwritten, and the
    // confirmation question names these slots. Example: package slots 1 and 2 with slot 2 empty
    // list only slot 1.
    for (int slot : read_factory_slots(path)) {
        const tcPresetSummary* row = dir.row(slot);
        if (row && row->used && row->lock != kLockFactory)
            overwritten << slot;
    }
    if (!m_ctx.prompt->confirm("Install Factory Preset Package", factory_install_question(overwritten), true,
                               box_parent()))
        return;
    auto progress = std::make_unique<tcGrabPushProgress>(parentWidget());
    progress->show();
    tcUnitPort port = unit();
    const int rc = install_factory_package(
        path, port, [&](int i, int n, const QString& text) { progress->set_progress(i, n, text); },
        [this](const QString& title, const QString& text) {
            m_ctx.prompt->inform(title, text, box_parent());
        });
    // Only a nonzero return is reported. Messages during the install go through the callback
    // above.
    if (rc != 0)
        m_ctx.prompt->inform("Error", "Unable to install factory preset package", box_parent());
}
