// tcPDlgFavFilesBox: the favorite files pane of the preset library: the preset files of the folder selected
// in the folders pane, in the folder's own order. Take, copy, paste, delete, rename, sort, view, compare,
// print, and in factory mode the SG flags; storing files goes through the folders pane.
#pragma once

#include "presets/tcPDlgListBox.h"
#include "presets/tcPresetShow.h"

#include <functional>

class QAction;
class tcPDlgFavFoldersBox;
struct tcAppContext;

class tcPDlgFavFilesBox : public tcPDlgListBox
{
    Q_OBJECT
public:
    // folders: the pane that knows the selected folder and stores files (uses, does not own).
    tcPDlgFavFilesBox(QWidget* parent, bool online, tcAppContext& ctx, tcPDlgFavFoldersBox* folders);

    void fill_menu_bar(QMenuBar* bar) override;
    void update_actions() override;
    // The absolute paths of the selected rows, in selection order.
    void selection_keys(QStringList& keys) override;
    void load_presets(const QStringList& keys, tcPresetList& out) override;
    void paste_presets(tcPresetList& list) override;

    // Shows the files of folder (the dialog does this when the current folder changes).
    void show_folder(const QString& folder);
    // The folder whose files are shown: the folders pane's current folder, else the favorites folder.
    QString shown_folder() const;
    // Where view, diff, print and the SG flag view go; tests put their own in.
    void set_show(const tcPresetShow& show) { m_show = show; }
    QAction* action(const char* text) const;

public slots:
    void slot_save();
    void slot_take();
    void slot_copy() override;
    void slot_paste() override;
    void slot_delete();
    void slot_rename();
    void slot_sort_up();
    void slot_sort_dn();
    void slot_print();
    void slot_view();
    void slot_diff();
    void slot_sg_view();
    void slot_sg_clear();

protected:
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QList<QTreeWidgetItem*> selected_rows() const;
    bool is_protected() const;
    // After a file could not be read, at the end of the command: the rows are refilled from the disk, so a
    // row whose file is gone goes away; the rows still there stay selected.
    void refresh();
    QStringList selected_paths() const;
    // Reads each selected row's file completely, in selection order, and hands it to visit; a file that
    // cannot be read gets the error box naming it, is skipped, and the rows are refreshed.
    using PresetVisit =
        std::function<void(const QString& path, const tcSettings& set, const tcPresetSummary&)>;
    void for_each_selected_preset(const PresetVisit& visit);
    // Moves each selected file's index entry one place (up: -1, down: +1), refills and reselects.
    void sort(int direction);

    tcAppContext& m_ctx;
    tcPDlgFavFoldersBox* m_folders;
    tcPresetShow m_show;
    bool m_factory;
    QAction *m_save, *m_take, *m_copy, *m_paste, *m_delete, *m_rename, *m_sort_up, *m_sort_dn;
    QAction *m_view, *m_diff, *m_print, *m_sg_view, *m_sg_clear;
};
