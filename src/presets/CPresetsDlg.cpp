// The preset library dialog: layout, connections, menu ownership, drag registration.
#include "presets/CPresetsDlg.h"

#include "core/tcAppContext.h"
#include "presets/tcFavoritesTree.h"
#include "presets/tcPDlgArcBox.h"
#include "presets/tcPresetContext.h"
#include "presets/tcPresetKinds.h"
#include "storage/tcPresetIndex.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QSplitter>

// Puts the processor pane on the left of a horizontal splitter and the favorite panes on the
// right. make_panes may be empty, or may return one or both panes as null; the dialog then shows
// only what exists.
CPresetsDlg::CPresetsDlg(tcAppContext& ctx, bool online, QWidget* parent,
                         const tcFavoritePanesMaker& make_panes)
    : QDialog(parent), m_ctx(ctx), m_online(online)
{
    resize(450, 400);
    setSizeGripEnabled(true);
    setWindowTitle("Preset Library");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowIcon(QApplication::windowIcon());

    auto* layout = new QHBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    m_arc = new tcPDlgArcBox(ctx, splitter, online);
    m_arc->setToolTip("Presets in the processor.");
    // set_dialog gives the pane access back to this dialog, which holds the shared clipboard and
    // the drag registration.
    m_arc->set_dialog(this);
    splitter->addWidget(m_arc);

    // An empty maker gives a default tcFavoritePanes with both members null, so no favorites
    // splitter is created.
    const tcFavoritePanes panes = make_panes ? make_panes(ctx, online) : tcFavoritePanes{};
    m_folders = panes.folders;
    m_files = panes.files;
    if (m_folders || m_files) {
        m_favorites_splitter = new QSplitter(Qt::Vertical, splitter);
        m_favorites_splitter->setFrameShape(QFrame::NoFrame);
        m_favorites_splitter->setFrameShadow(QFrame::Plain);
        m_favorites_splitter->setLineWidth(1);
        m_favorites_splitter->setMidLineWidth(0);
        m_favorites_splitter->setOpaqueResize(true);
        // Children cannot be collapsed, so the splitter handle can never shrink either favorite
        // pane to nothing.
        m_favorites_splitter->setChildrenCollapsible(false);
        splitter->addWidget(m_favorites_splitter);
        if (m_folders) {
            m_folders->setToolTip("Favorite preset folders.");
            m_folders->set_dialog(this);
            m_favorites_splitter->addWidget(m_folders);
        }
        if (m_files) {
            m_files->setToolTip("Favorite preset files contained in the folder selected above.");
            m_files->set_dialog(this);
            m_favorites_splitter->addWidget(m_files);
        }
    }

    m_menu_bar = new QMenuBar(this);
    // The menu bar starts empty; slot_take_my_menu fills it with the actions of whichever pane
    // asks for it.
    layout->setMenuBar(m_menu_bar);

    for (tcPDlgListBox* pane : {m_folders, m_files})
        if (pane)
            connect(pane, &tcPDlgListBox::sig_take_my_menu, this, &CPresetsDlg::slot_take_my_menu);
    if (m_folders)
        connect(m_folders, &QTreeWidget::currentItemChanged, this, &CPresetsDlg::slot_fav_folder_item_changed,
                Qt::QueuedConnection);
    if (m_files)
        connect(m_files, &QTreeWidget::itemSelectionChanged, this,
                &CPresetsDlg::slot_fav_file_selection_changed);
    for (tcPDlgListBox* pane : {m_folders, m_files})
        if (pane)
            connect(pane, &tcPDlgListBox::sig_ptree_change, this, &CPresetsDlg::slot_ptree_change);
    connect(m_arc, &tcPDlgListBox::sig_take_my_menu, this, &CPresetsDlg::slot_take_my_menu);
    connect(m_arc, &QTreeWidget::itemSelectionChanged, this, &CPresetsDlg::slot_archive_selection_changed);
    // The pane's own summary signal and the hub's signal both end in slot_populate_arc_list, which
    // honours m_suspend_populate.
    connect(m_arc, &tcPDlgArcBox::sig_summary_changed, this, &CPresetsDlg::slot_populate_arc_list);
    // The unit's summaries arrive on the receive thread; the hub is the main window's source of
    // sig_summary_changed.
    connect(&ctx.tables->hub, &tcLinkHub::sig_summary_changed, this, &CPresetsDlg::slot_populate_arc_list,
            Qt::QueuedConnection);
    // The processor pane follows the link: greyed as soon as the link drops or the login ends, enabled
    // again on the next login.
    connect(&ctx.status, &tcAppStatus::sig_changed, this, &CPresetsDlg::slot_unit_state_changed);
    // The status signal and the link signal share one slot, which acts only when the online state
    // actually flips, so repeated signals are harmless.
    connect(&ctx.tables->hub, &tcLinkHub::sig_link_status, this, &CPresetsDlg::slot_unit_state_changed,
            Qt::QueuedConnection);
    // QSplitter scales these sizes to the space it has, so the folders get about a quarter of the
    // height and the files about three quarters.
    if (m_favorites_splitter)
        m_favorites_splitter->setSizes({1000, 3000});

    // The flag must be clear here, or the first fill below would be skipped and the processor pane
    // would open empty.
    m_suspend_populate = false;
    slot_populate_arc_list();
    // The first three columns are sized only after the list is filled, so their widths fit the
    // first contents.
    for (int column = 0; column < 3; ++column)
        m_arc->resizeColumnToContents(column);
    // The files pane gets the first focus when it exists; otherwise the processor pane does.
    if (m_files)
        m_files->setFocus(Qt::OtherFocusReason);
    else
        m_arc->setFocus(Qt::OtherFocusReason);
}

CPresetsDlg::~CPresetsDlg() = default;

// Only one drag is registered at a time; a second call replaces the source and keys of the first.
void CPresetsDlg::register_drag(tcPDlgListBox* source, const QStringList& keys)
{
    m_drag_source = source;
    m_drag_keys = keys;
}

tcPDlgListBox* CPresetsDlg::take_drag(QStringList& keys)
{
    tcPDlgListBox* source = m_drag_source;
    // Clearing after the move leaves the member empty whatever state the move left it in, so a
    // second take_drag returns null and no keys.
    keys = std::move(m_drag_keys);
    m_drag_keys.clear();
    m_drag_source = nullptr;
    return source;
}

Qt::DropAction CPresetsDlg::run_drag(QDrag* drag)
{
    // Without an injected runner the drag offers only the copy action.
    return m_drag_runner ? m_drag_runner(drag) : drag->exec(Qt::CopyAction);
}

void CPresetsDlg::slot_fav_folder_item_changed(QTreeWidgetItem*, QTreeWidgetItem*)
{
    // The call is queued, and a refill of the folder tree in between deletes the items it names: the
    // folder to show is the one current now.
    QTreeWidgetItem* current = m_folders ? m_folders->currentItem() : nullptr;
    // With no current folder or no files pane nothing is shown, and the folder pane's actions are
    // not updated either.
    if (!current || !m_files)
        return;
    // The folder path comes from kPathRole, which fill_favorites_tree stores on each folder item.
    // The installed packages are read again on every change.
    show_favorite_files(m_files, m_ctx.folders.presets.absolutePath(), current->data(0, kPathRole).toString(),
                        tcPresetContext::installed_packages(m_ctx));
    // The folder pane's actions are updated after the files pane has been refilled.
    m_folders->update_actions();
}

void CPresetsDlg::slot_fav_file_selection_changed()
{
    if (m_files)
        m_files->update_actions();
}

void CPresetsDlg::slot_archive_selection_changed()
{
    m_arc->update_actions();
}

void CPresetsDlg::slot_take_my_menu(tcPDlgListBox* pane)
{
    // Null panes, disabled panes and the current owner are ignored. This keeps a greyed processor
    // pane from taking the menu, and avoids rebuilding the menu when focus returns to the same
    // pane.
    if (!pane || !pane->isEnabled() || pane == m_menu_owner)
        return;
    m_menu_owner = pane;
    // The previous owner's actions are cleared before the new pane adds its own, so the menu never
    // mixes two panes.
    m_menu_bar->clear();
    pane->fill_menu_bar(m_menu_bar);
}

void CPresetsDlg::slot_ptree_change()
{
    // Re-emits a favorite pane's tree change as the dialog's own signal for code outside the
    // dialog.
    emit sig_ptree_change();
}

void CPresetsDlg::slot_unit_state_changed()
{
    const bool on = tcPresetContext::unit_online(m_ctx);
    // The state is compared with the last known one, so only a real transition changes the pane.
    if (on == m_online)
        return;
    m_online = on;
    m_arc->set_online(on);
    // Only going online refills the list. Going offline greys the pane and leaves its last
    // contents in place.
    if (on)
        slot_populate_arc_list();
}

void CPresetsDlg::slot_populate_arc_list()
{
    // A skipped fill is not remembered; whoever set the suspension must call again after clearing
    // it.
    if (!m_suspend_populate)
        m_arc->populate();
}
