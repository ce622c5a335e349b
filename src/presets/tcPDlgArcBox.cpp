// The processor presets pane.
#include "presets/tcPDlgArcBox.h"

#include "core/tcAppContext.h"
#include "link/tcApIface.h"
#include "model/tcPresetDirectory.h"
#include "model/tcPresetList.h"
#include "presets/CPresetRenameDlg.h"
#include "presets/CPresetsDlg.h"
#include "presets/tcFactoryInstallText.h"
#include "presets/tcGrabPushProgress.h"
#include "presets/tcLinkPresetUnit.h"
#include "presets/tcPresetContext.h"
#include "presets/tcPresetDialogHelpers.h"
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
#include <QMessageBox>

#include <memory>

namespace {
constexpr char kPackageCaption[] = "Build Factory Preset Package";
constexpr char kPackageFilter[] = "Factory Preset Packages (*.fpp)";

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
    build_menu();
    update_actions();
}

void tcPDlgArcBox::set_online(bool on)
{
    set_online_flag(on);
    setEnabled(on);
    update_actions();
}

bool tcPDlgArcBox::require_online(const char* title)
{
    if (tcPresetContext::unit_online(m_ctx))
        return true;
    report_not_online(box_parent(), title);
    return false;
}

void tcPDlgArcBox::build_menu()
{
    QMenu* menu = context_menu();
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
    if (m_tech_mode)
        a.factory_lock = add(menu, "Factory Lock Preset", &tcPDlgArcBox::slot_factory_lock);
    menu->addSeparator();
    a.install_factory_pkg =
        add(menu, "Install Factory Preset Package", &tcPDlgArcBox::slot_install_factory_pkg);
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
    clearSelection();
    for (int slot = 0; slot < tcPresetDirectory::kSlots; ++slot) {
        const tcPresetSummary& row = *dir.row(slot);
        QTreeWidgetItem* item = topLevelItem(slot);
        const QString name = row.used ? row.name_qstring() : QString();
        // Most reports change one row: rows whose name and lock state are as shown stay untouched.
        const QVariant shown_lock = item->data(1, kKindRole);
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
        if (row && row->used)
            keys << QString::asprintf("%d", slot);
    }
}

int tcPDlgArcBox::read_slot(int slot, tcSettings& set)
{
    tcWaitCursor wait(this);
    return m_ctx.tables->grabber.grab_preset(static_cast<uint8_t>(slot), &set);
}

void tcPDlgArcBox::load_presets(const QStringList& keys, tcPresetList& out)
{
    // Refused before the list is cleared: the clipboard keeps its presets.
    if (!require_online("Preset Copy"))
        return;
    out.clear();
    const tcPresetDirectory& dir = tcPresetContext::directory(m_ctx);
    QList<int> slot_numbers;
    for (const QString& key : keys)
        slot_numbers << key.toInt();
    auto progress = std::make_unique<tcGrabPushProgress>(parentWidget());
    progress->show();
    const int n = static_cast<int>(slot_numbers.size());
    SETTINGS set;
    for (int i = 0; i < n; ++i) {
        const int slot = slot_numbers[i];
        const tcPresetSummary* row = dir.row(slot);
        if (!row || !row->used)
            continue; // emptied meanwhile: nothing to copy
        progress->set_progress(i, n, row->name_qstring());
        if (read_slot(slot, set) != 0) {
            // The first preset not read ends the copy (a dropped link at once): the clipboard keeps what
            // was read, and the operator learns which were not.
            progress.reset();
            report_transfer_stopped(box_parent(), "Preset Copy", "Copied", "copied", out.count(), n,
                                    slot_numbers.mid(i), m_ctx.tables->grabber.last_failure());
            return;
        }
        out.append(*dir.row(slot), &set);
    }
}

void tcPDlgArcBox::slot_copy()
{
    if (!dialog())
        return;
    QStringList keys;
    selection_keys(keys);
    load_presets(keys, dialog()->clipboard());
    update_actions();
}

void tcPDlgArcBox::paste_presets(tcPresetList& list)
{
    const QList<int> slot_numbers = selected_slots();
    if (slot_numbers.size() == 1 && list.count() > 0)
        paste_presets_at(list, slot_numbers.front());
}

void tcPDlgArcBox::paste_presets_at(tcPresetList& list, int first)
{
    if (!require_online("Preset Paste"))
        return;
    const tcPresetDirectory& dir = tcPresetContext::directory(m_ctx);
    // Presets that would go past the last slot are dropped.
    const int n = std::min(list.count(), tcPresetDirectory::kSlots - first);
    for (int i = 0; i < n; ++i) {
        const tcPresetSummary& row = *dir.row(first + i);
        if (row.used && row.lock != kLockNone) {
            QMessageBox::warning(box_parent(), "Preset Paste",
                                 "One or more of the destination presets is locked.", QMessageBox::Ok);
            return;
        }
    }
    // A copy is the operator's own preset: it is stored unlocked. Factory locks come only from a factory
    // package or the factory lock command, so only technician mode copies the lock state as it is.
    const bool keep_locks = tcPresetContext::tech_mode_now(m_ctx);
    auto progress = std::make_unique<tcGrabPushProgress>(parentWidget());
    progress->show();
    tcPresetListItem* item = list.head();
    for (int i = 0; i < n; ++i, item = item->next) {
        progress->set_progress(i, n, item->summary.name_qstring());
        tcPresetSummary summary = item->summary;
        if (!keep_locks)
            summary.lock = kLockNone;
        tcWaitCursor wait(this);
        if (m_ctx.tables->pusher.push_preset(static_cast<uint8_t>(first + i), *item->settings, summary) !=
            0) {
            // The first store not confirmed ends the paste (a dropped link at once).
            progress.reset();
            QList<int> missed;
            for (int k = i; k < n; ++k)
                missed << first + k;
            report_transfer_stopped(box_parent(), "Preset Paste", "Stored", "stored", i, n, missed,
                                    m_ctx.tables->pusher.last_failure());
            break;
        }
    }
    progress.reset();
    emit sig_summary_changed();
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
    tcPresetSaveDlg save(tcPresetSaveDlg::kUnit, slot_numbers.front() + 1, &tcPresetContext::directory(m_ctx),
                         box_parent());
    if (save.exec() != QDialog::Accepted)
        return;
    save_preset_to_unit(m_ctx, save.number() - 1, save.name(), box_parent());
}

void tcPDlgArcBox::slot_take()
{
    const QList<int> slot_numbers = selected_slots();
    if (slot_numbers.size() == 1 && require_online("Preset Take"))
        m_ctx.link->send_preset_recall(static_cast<uint16_t>(tcPresetContext::current_processor(m_ctx)),
                                       static_cast<uint16_t>(slot_numbers.front()));
}

void tcPDlgArcBox::slot_delete()
{
    const QList<int> slot_numbers = selected_slots();
    if (slot_numbers.isEmpty() || !require_online("Preset Delete"))
        return;
    const tcPresetDirectory& dir = tcPresetContext::directory(m_ctx);
    for (int slot : slot_numbers) {
        const tcPresetSummary* row = dir.row(slot);
        if (row && row->used && row->lock != kLockNone) {
            QMessageBox::warning(box_parent(), "Preset Delete",
                                 "One or more of the selected presets is locked.", QMessageBox::Ok);
            return;
        }
    }
    QMessageBox ask(QMessageBox::Question, "Preset Delete",
                    "Are you sure you want to delete the selected presets?",
                    QMessageBox::Yes | QMessageBox::No, box_parent());
    // Deleting presets cannot be undone: No is the default, as for the other destructive questions.
    ask.setDefaultButton(QMessageBox::No);
    ask.setEscapeButton(QMessageBox::No);
    if (ask.exec() != QMessageBox::Yes || !require_online("Preset Delete"))
        return;
    CPresetsDlg* dlg = dialog();
    if (dlg)
        dlg->set_suspend_populate(true);
    for (int slot : slot_numbers)
        if (slot <= 79 && m_ctx.link)
            m_ctx.link->send_preset_delete(static_cast<uint16_t>(slot), 1);
    if (dlg)
        dlg->set_suspend_populate(false);
    emit sig_summary_changed();
}

void tcPDlgArcBox::slot_rename()
{
    struct Entry
    {
        int slot;
        QString name;
    };
    QList<Entry> entries;
    for (QTreeWidgetItem* item : selectedItems())
        entries << Entry{item->data(0, kKindRole).toInt(), item->text(1)};
    if (entries.isEmpty() || !require_online("Preset Rename"))
        return;
    for (const Entry& e : entries) {
        CPresetRenameDlg rename(CPresetRenameDlg::kPreset, box_parent());
        rename.set_name(e.name);
        if (rename.exec() != QDialog::Accepted || rename.name().isEmpty())
            continue;
        if (!require_online("Preset Rename"))
            break;
        m_ctx.link->send_preset_rename(static_cast<uint8_t>(e.slot), rename.name().toLatin1().constData());
    }
    emit sig_summary_changed();
}

void tcPDlgArcBox::slot_lock()
{
    if (!require_online("Preset Lock"))
        return;
    const tcPresetDirectory& dir = tcPresetContext::directory(m_ctx);
    for (int slot : selected_slots()) {
        const tcPresetSummary& row = *dir.row(slot);
        if (row.lock == kLockFactory) {
            QMessageBox::warning(
                box_parent(), "Preset Lock Error",
                QString("Presets %1 \"%2\" is factory locked.").arg(slot + 1).arg(row.name_qstring()),
                QMessageBox::Ok);
        } else if (tcApIface* link = m_ctx.link) {
            link->send_preset_lock(static_cast<uint8_t>(slot), kLockLocked);
        }
    }
}

void tcPDlgArcBox::slot_unlock()
{
    if (!require_online("Preset Unlock"))
        return;
    const tcPresetDirectory& dir = tcPresetContext::directory(m_ctx);
    for (int slot : selected_slots()) {
        const tcPresetSummary& row = *dir.row(slot);
        if (tcPresetContext::tech_mode_now(m_ctx) || row.lock != kLockFactory) {
            if (m_ctx.link)
                m_ctx.link->send_preset_lock(static_cast<uint8_t>(slot), kLockNone);
        } else {
            QMessageBox::warning(
                box_parent(), "Preset Lock Error",
                QString::asprintf("Preset %d \"%s\" is factory locked.", slot + 1, row.name_text().c_str()),
                QMessageBox::Ok);
        }
    }
}

void tcPDlgArcBox::slot_factory_lock()
{
    if (!tcPresetContext::tech_mode_now(m_ctx) || !require_online("Preset Lock"))
        return;
    for (int slot : selected_slots())
        if (m_ctx.link)
            m_ctx.link->send_preset_lock(static_cast<uint8_t>(slot), kLockFactory);
}

bool tcPDlgArcBox::show_missing(bool missing)
{
    if (missing)
        QMessageBox::information(box_parent(), "Preset Library",
                                 "This view is not available in this version.", QMessageBox::Ok);
    return missing;
}

void tcPDlgArcBox::for_each_selected_preset(const Words& words, const PresetVisit& visit)
{
    if (!require_online(words.title))
        return;
    const tcPresetDirectory& dir = tcPresetContext::directory(m_ctx);
    QList<int> used;
    for (int slot : selected_slots())
        if (dir.row(slot)->used)
            used << slot;
    SETTINGS set;
    const int n = static_cast<int>(used.size());
    for (int i = 0; i < n; ++i) {
        const int slot = used[i];
        if (!dir.row(slot)->used)
            continue; // emptied meanwhile
        if (read_slot(slot, set) != 0) {
            // The first preset not read ends the command (a dropped link at once).
            report_transfer_stopped(box_parent(), words.title, words.done, words.not_done, i, n, used.mid(i),
                                    m_ctx.tables->grabber.last_failure());
            return;
        }
        const tcPresetSummary stored = *dir.row(slot);
        visit(slot, set, stored);
    }
}

void tcPDlgArcBox::slot_view()
{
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
    tcLinkPresetUnit unit(m_ctx, this);
    QString error;
    const int rc = build_factory_package(
        path, slot_numbers, unit,
        [&](int i, int n, const QString& text) { progress->set_progress(i, n, text); },
        [this](const QString& title, const QString& text) {
            show_plain_message(QMessageBox::Information, this, title, text);
        },
        &error);
    if (rc != 0)
        QMessageBox::information(box_parent(), "Error", "Unable to create factory preset package.\n" + error,
                                 QMessageBox::Ok);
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
    for (int slot : read_factory_slots(path)) {
        const tcPresetSummary* row = dir.row(slot);
        if (row && row->used && row->lock != kLockFactory)
            overwritten << slot;
    }
    QMessageBox ask(QMessageBox::Question, "Install Factory Preset Package",
                    factory_install_question(overwritten), QMessageBox::Yes | QMessageBox::No, box_parent());
    ask.setDefaultButton(QMessageBox::Yes);
    ask.setEscapeButton(QMessageBox::No);
    if (ask.exec() != QMessageBox::Yes)
        return;
    auto progress = std::make_unique<tcGrabPushProgress>(parentWidget());
    progress->show();
    tcLinkPresetUnit unit(m_ctx, this);
    const int rc = install_factory_package(
        path, unit, [&](int i, int n, const QString& text) { progress->set_progress(i, n, text); },
        [this](const QString& title, const QString& text) {
            QMessageBox::information(box_parent(), title, text, QMessageBox::Ok);
        });
    if (rc != 0)
        QMessageBox::information(box_parent(), "Error", "Unable to install factory preset package",
                                 QMessageBox::Ok);
}
