// tcPDlgFavFoldersBox: the favorite folders pane of the preset library: the folder tree under the favorites
// folder, with package folders protected. Saves the current processor as a preset file, stores pasted and
// dropped presets as files, creates, renames and deletes folders, installs and builds preset packages.
#pragma once

#include "presets/tcPDlgListBox.h"

class QAction;
struct tcAppContext;

class tcPDlgFavFoldersBox : public tcPDlgListBox
{
    Q_OBJECT
public:
    tcPDlgFavFoldersBox(QWidget* parent, bool online, tcAppContext& ctx);

    void fill_menu_bar(QMenuBar* bar) override;
    void update_actions() override;
    // Folders cannot be copied or dragged as presets.
    void selection_keys(QStringList& keys) override { keys.clear(); }
    void load_presets(const QStringList&, tcPresetList& out) override;
    // Writes the presets as files into the selected folder (refused for a package folder).
    void paste_presets(tcPresetList& list) override;

    // Exactly one folder is selected and it lies in an installed package.
    bool selected_is_protected() const;
    // Rebuilds the tree and selects and expands the top-level item.
    void refill();

    QAction* action(const char* name) const;

public slots:
    void slot_new_folder();
    void slot_save();
    void slot_copy() override;
    void slot_paste() override;
    void slot_delete();
    void slot_rename();
    void slot_install_pkg();
    void slot_build_pkg();

private:
    QTreeWidgetItem* selected_item() const;
    // Walks from the favorites folder down the names on the item's path: the folder the item stands for,
    // or empty when a step fails or the walk ends elsewhere than the item's own path.
    QString folder_dir(const QTreeWidgetItem* item) const;
    // folder_dir for an operation: when the tree no longer matches the disk, "Error in tree structure."
    // titled by the operation, the tree refilled, and empty.
    QString locate(const QTreeWidgetItem* item, const QString& title);
    bool clipboard_filled() const;

    tcAppContext& m_ctx;
    QAction* m_save;
    QAction* m_new_folder;
    QAction* m_paste;
    QAction* m_delete;
    QAction* m_rename;
    QAction* m_install;
    QAction* m_build;
};
