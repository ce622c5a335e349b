// tcPDlgArcBox: the processor presets pane of the preset library: the unit's 80 preset slots with their
// lock states, and every command on them (store, recall, copy, paste, delete, rename, the three lock
// commands, view, compare, print, SG flags, factory packages). Each change is a request to the unit; the
// list shows the result when the unit reports the new summaries.
#pragma once

#include "core/tcUnitOpResult.h"
#include "core/tcUnitPort.h"
#include "presets/tcPDlgListBox.h"
#include "presets/tcPresetShow.h"

#include <functional>

class QAction;
struct tcAppContext;

class tcPDlgArcBox : public tcPDlgListBox
{
    Q_OBJECT
public:
    // Enabled only on line; technician and factory mode are read from the context now.
    tcPDlgArcBox(tcAppContext& ctx, QWidget* parent, bool online);

    // Rebuilds the 80 rows from the preset directory; the selection is cleared.
    void populate();
    // Follows the link: enabled while a unit is logged in (the dialog calls it on every change).
    void set_online(bool on);

    void fill_menu_bar(QMenuBar* bar) override;
    void update_actions() override;
    void selection_keys(QStringList& keys) override;
    void load_presets(const QStringList& keys, tcPresetList& out) override;
    void paste_presets(tcPresetList& list) override;
    void paste_presets_at(tcPresetList& list, int row) override;

    // Where view, diff, print and SG flags go (tests watch them).
    void set_show(const tcPresetShow& show) { m_show = show; }

    struct Actions
    {
        QAction* save = nullptr;
        QAction* take = nullptr;
        QAction* copy = nullptr;
        QAction* paste = nullptr;
        QAction* del = nullptr;
        QAction* rename = nullptr;
        QAction* lock = nullptr;
        QAction* factory_lock = nullptr; // technician mode only
        QAction* unlock = nullptr;
        QAction* print = nullptr;
        QAction* view = nullptr;
        QAction* diff = nullptr;
        QAction* create_factory_pkg = nullptr; // factory mode only
        QAction* install_factory_pkg = nullptr;
        QAction* sg_view = nullptr;
    };
    const Actions& actions() const { return m_actions; }

signals:
    void sig_summary_changed();

public slots:
    void slot_save();
    void slot_take();
    void slot_copy() override;
    void slot_paste() override;
    void slot_delete();
    void slot_rename();
    void slot_lock();
    void slot_factory_lock();
    void slot_unlock();
    void slot_print();
    void slot_view();
    void slot_diff();
    void slot_sg_view();
    void slot_create_factory_pkg();
    void slot_install_factory_pkg();

private:
    void build_menu();
    // The slots of the selected rows in selection order.
    QList<int> selected_slots() const;
    // The unit as the core's operations reach it, with the wait cursor on the pane while it is waited for.
    tcUnitPort unit();
    // The main menu's "You must be online ..." titled `title`.
    void tell_not_online(const char* title);
    // Where the pane's boxes and dialogs go: the library window. The pane is greyed when the link drops,
    // and a window parented to a greyed widget is greyed with it (its buttons would not answer).
    QWidget* box_parent() { return window(); }
    // True while a unit is logged in; otherwise the main menu's "You must be online ..." titled `title`.
    bool require_online(const char* title);
    // Reads each used selected slot from the unit in selection order and hands it to visit with the
    // slot's summary as the directory holds it after the read. The first slot that cannot be read ends
    // the command with a message naming the slots not done; `words` name the command in it.
    struct Words
    {
        const char* title;    // "Preset View"
        const char* done;     // "Showed"
        const char* not_done; // "shown"
    };
    using PresetVisit = std::function<void(int slot, const tcSettings& set, const tcPresetSummary& stored)>;
    void for_each_selected_preset(const Words& words, const PresetVisit& visit);
    // A several-preset transfer that stopped early: how many were done and which slots were not, and why.
    void tell_stopped(const tcUnitOpResult& r, const Words& words);
    // Tells the operator that a view is not available yet; false when it is.
    bool show_missing(bool missing);

    tcAppContext& m_ctx;
    bool m_tech_mode;
    bool m_factory_mode;
    Actions m_actions;
    tcPresetShow m_show;
};
