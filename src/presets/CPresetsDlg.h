// CPresetsDlg: the preset library window ("Preset Library"): the processor presets pane beside the favorite
// folders and files panes, the menu bar that follows the focused pane, the clipboard shared by the panes
// and the registration that carries drag keys from one pane to another.
#pragma once

#include "model/tcPresetList.h"
#include "presets/tcFavoritePanes.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QDrag;
class QMenuBar;
class QSplitter;
class QTreeWidgetItem;
class tcPDlgArcBox;
class tcPDlgListBox;
struct tcAppContext;

class CPresetsDlg : public QDialog
{
    Q_OBJECT
public:
    CPresetsDlg(tcAppContext& ctx, bool online, QWidget* parent = nullptr,
                const tcFavoritePanesMaker& make_panes = make_favorite_panes);
    ~CPresetsDlg() override;

    tcAppContext& context() const { return m_ctx; }
    // A unit is logged in (given at construction, then followed).
    bool online() const { return m_online; }
    tcPDlgArcBox* arc_pane() const { return m_arc; }
    tcPDlgListBox* folders_pane() const { return m_folders; }
    tcPDlgListBox* files_pane() const { return m_files; }
    QMenuBar* menu_bar() const { return m_menu_bar; }
    tcPDlgListBox* menu_owner() const { return m_menu_owner; }

    // Presets copied by a pane's copy command; kept until the next copy or until the dialog closes.
    tcPresetList& clipboard() { return m_clipboard; }
    const tcPresetList& clipboard() const { return m_clipboard; }

    // Drops any earlier registration and keeps the source pane and a copy of its keys.
    void register_drag(tcPDlgListBox* source, const QStringList& keys);
    // The registered source (null when none); the keys move out and the registration is cleared.
    tcPDlgListBox* take_drag(QStringList& keys);
    bool has_drag() const { return m_drag_source != nullptr; }

    // Runs a pane's drag (QDrag::exec with the copy action). Tests replace it to deliver the drag events
    // themselves, since an offscreen platform has no pointer to drag with.
    using DragRunner = std::function<Qt::DropAction(QDrag*)>;
    void set_drag_runner(DragRunner runner) { m_drag_runner = std::move(runner); }
    Qt::DropAction run_drag(QDrag* drag);

    bool suspend_populate() const { return m_suspend_populate; }
    void set_suspend_populate(bool on) { m_suspend_populate = on; }

signals:
    void sig_ptree_change();

public slots:
    void slot_fav_folder_item_changed(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void slot_fav_file_selection_changed();
    void slot_archive_selection_changed();
    void slot_take_my_menu(tcPDlgListBox* pane);
    void slot_ptree_change();
    void slot_populate_arc_list();
    // The link or the login changed: the processor pane is enabled exactly while a unit is logged in.
    void slot_unit_state_changed();

private:
    tcAppContext& m_ctx;
    tcPDlgArcBox* m_arc = nullptr;
    QSplitter* m_favorites_splitter = nullptr;
    tcPDlgListBox* m_folders = nullptr;
    tcPDlgListBox* m_files = nullptr;
    tcPresetList m_clipboard;
    tcPDlgListBox* m_drag_source = nullptr;
    QStringList m_drag_keys;
    bool m_online;
    bool m_suspend_populate = false;
    tcPDlgListBox* m_menu_owner = nullptr;
    QMenuBar* m_menu_bar = nullptr;
    DragRunner m_drag_runner;
};
