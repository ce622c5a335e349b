// tcPDlgListBox: the pane base of the preset library dialog. A tree widget with a context menu whose
// actions move into the dialog's menu bar while the pane holds the focus, and drag and drop of presets
// between panes through the dialog.
//
// How a pane plugs in:
//  - derive from tcPDlgListBox, create every action in context_menu() (the menu bar shows the same
//    objects, so shortcuts act on the pane that owns the menu bar);
//  - fill_menu_bar(bar): add the pane's "&File", "&Edit", "&View" menus; update_actions(): enable them
//    from the selection (the dialog calls it on selection changes, the base on focus in);
//  - selection_keys(keys): text keys of the selected items (slot numbers, file paths); load_presets(keys,
//    out): turns keys this pane produced into presets; paste_presets(list): stores them at the selected
//    place; paste_presets_at(list, row) for drops (the base calls paste_presets);
//  - slot_copy(): selection_keys, then load_presets into dialog()->clipboard() (cleared first);
//    slot_paste(): paste_presets(dialog()->clipboard());
//  - CPresetsDlg creates the two favorite panes through make_favorite_panes (tcFavoritePanes.h) and
//    gives every pane its dialog pointer right after creating it.
// Keys of a drag never travel in the drag data: the source registers them with the dialog, the drop
// takes them back and asks the source pane to load them.
#pragma once

#include <QStringList>
#include <QTreeWidget>

class CPresetsDlg;
class QMenu;
class QMenuBar;
class tcPresetList;

class tcPDlgListBox : public QTreeWidget
{
    Q_OBJECT
public:
    // The text of every preset drag.
    static constexpr char kDragText[] = "Farrowdale_RT4400_Presets";

    tcPDlgListBox(QWidget* parent, bool online);
    ~tcPDlgListBox() override;

    void set_dialog(CPresetsDlg* dialog) { m_dialog = dialog; }
    CPresetsDlg* dialog() const { return m_dialog; }
    bool online() const { return m_online; }
    QMenu* context_menu() const { return m_menu; }

    virtual void fill_menu_bar(QMenuBar* bar);
    virtual void update_actions();
    virtual void selection_keys(QStringList& keys) = 0;
    virtual void load_presets(const QStringList& keys, tcPresetList& out) = 0;
    virtual void paste_presets(tcPresetList& list) = 0;
    virtual void paste_presets_at(tcPresetList& list, int row);
    virtual void popup_menu(const QPoint& global);
    virtual void restore_drag_current();

signals:
    void sig_take_my_menu(tcPDlgListBox* pane);
    void sig_ptree_change();

public slots:
    virtual void slot_copy() = 0;
    virtual void slot_paste() = 0;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    void set_online_flag(bool on) { m_online = on; }
    // Registers the selection with the dialog, runs the drag and clears the registration afterwards,
    // whether or not it was dropped on a pane.
    void start_drag();

private:
    bool m_online;
    QMenu* m_menu; // no parent; the pane deletes it
    CPresetsDlg* m_dialog = nullptr;
    QTreeWidgetItem* m_drag_saved = nullptr; // current item when a drag entered the pane
    QPoint m_press_pos;
    bool m_pressed = false;
};
