// The preset library's pane base: focus and menu ownership, mouse handling, drag and drop.
#include "presets/tcPDlgListBox.h"

#include "model/tcPresetList.h"
#include "presets/CPresetsDlg.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

// The menu is created without a parent, so the destructor deletes it; the constructor does not
// connect any of the menu's actions.
tcPDlgListBox::tcPDlgListBox(QWidget* parent, bool online)
    : QTreeWidget(parent), m_online(online), m_menu(new QMenu)
{
    // Strong focus lets both a click and Tab give the pane the focus, and each focus-in makes the
    // dialog's menu bar show this pane's menus.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
}

tcPDlgListBox::~tcPDlgListBox()
{
    delete m_menu;
}

void tcPDlgListBox::fill_menu_bar(QMenuBar*)
{}

void tcPDlgListBox::update_actions()
{}

// The dialog's drop has already made the target item current, so pasting at the selected place
// lands on the drop target; the row is ignored here.
void tcPDlgListBox::paste_presets_at(tcPresetList& list, int)
{
    paste_presets(list);
}

void tcPDlgListBox::popup_menu(const QPoint& global)
{
    m_menu->popup(global);
}

// Puts back the item that was current before the drag moved the highlight. It does nothing when
// the pane is disabled or when no drag entered since the last drop.
void tcPDlgListBox::restore_drag_current()
{
    if (isEnabled() && m_drag_saved) {
        clearSelection();
        setCurrentItem(m_drag_saved);
    }
}

void tcPDlgListBox::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    update_actions();
    emit sig_take_my_menu(this);
}

void tcPDlgListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The tree never sees a right press, so the menu acts on the selection as it stands.
        popup_menu(viewport()->mapToGlobal(event->position().toPoint()));
        event->accept();
        return;
    }
    // The press position is kept so that mouseMoveEvent can measure how far the mouse moved before
    // a drag starts.
    if (event->button() == Qt::LeftButton) {
        m_press_pos = event->position().toPoint();
        m_pressed = true;
    }
    QTreeWidget::mousePressEvent(event);
}

void tcPDlgListBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Clearing the flag on every release keeps a later move from starting a drag without a new
    // press in this pane.
    m_pressed = false;
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void tcPDlgListBox::mouseMoveEvent(QMouseEvent* event)
{
    // A drag needs the left button held, a press that began here, a selection and enough travel.
    // For example, a press at (10,10) and a move to (14,13) travel 7, which starts a drag only if
    // the platform's start distance is 7 or less.
    if ((event->buttons() & Qt::LeftButton) && m_pressed && !selectedItems().isEmpty() &&
        (event->position().toPoint() - m_press_pos).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared first, so one press starts at most one drag.
        m_pressed = false;
        start_drag();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void tcPDlgListBox::start_drag()
{
    // Without a dialog there is nowhere to register the keys, so no drag starts.
    if (!m_dialog)
        return;
    QStringList keys;
    selection_keys(keys);
    m_dialog->register_drag(this, keys);
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setText(kDragText);
    drag->setMimeData(data);
    m_dialog->run_drag(drag);
    QStringList dropped;
    // The returned keys are discarded; this call only clears whatever registration a drop left
    // behind.
    m_dialog->take_drag(dropped);
}

void tcPDlgListBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // Any drag is accepted while the pane is enabled. The focus moves here so that the menu bar
    // follows, and the selection is cleared so that only the hovered item shows as selected.
    event->acceptProposedAction();
    setFocus(Qt::OtherFocusReason);
    m_drag_saved = currentItem();
    clearSelection();
}

void tcPDlgListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    // Over empty space the last hovered item stays current.
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) {
        clearSelection();
        setCurrentItem(item);
    }
}

void tcPDlgListBox::dragLeaveEvent(QDragLeaveEvent* event)
{
    restore_drag_current();
    event->accept();
}

// Clearing the saved item means a later drag leave cannot move the selection away from the drop
// target.
void tcPDlgListBox::dropEvent(QDropEvent* event)
{
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    m_drag_saved = nullptr;
    // A drop on empty space is accepted but stores nothing.
    if (!item)
        return;
    setCurrentItem(item);
    if (m_dialog) {
        QStringList keys;
        // A drag the dialog did not register gives no source pane, and nothing is pasted.
        // Otherwise the source turns its own keys into presets. The row is the item's index under
        // its parent, or among the top-level items.
        if (tcPDlgListBox* source = m_dialog->take_drag(keys)) {
            tcPresetList list;
            source->load_presets(keys, list);
            paste_presets_at(list,
                             item->parent() ? item->parent()->indexOfChild(item) : indexOfTopLevelItem(item));
        }
    }
    // The paste may have refilled the tree (a folder no longer where the tree said): the item may be gone,
    // and the current item is the one to announce.
    emit currentItemChanged(currentItem(), nullptr);
}
