// The take dialog.
#include "presets/tcPresetTakeDlg.h"

#include "presets/tcPresetTake.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTreeWidget>

// The tree is filled only here. m_text is stored but not used by the dialog's shown code.
tcPresetTakeDlg::tcPresetTakeDlg(tcAppContext& ctx, bool include_unit, const QString& text, QWidget* parent)
    : QDialog(parent), m_tree(new QTreeWidget(this)), m_ctx(ctx), m_include_unit(include_unit), m_text(text)
{
    setWindowTitle("Take Preset");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowIcon(QApplication::windowIcon());
    resize(257, 400);
    setMinimumSize(159, 100);
    setSizeGripEnabled(true);
    setModal(false);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->addWidget(m_tree);
    m_tree->setMouseTracking(true);
    m_tree->setColumnCount(1);
    m_tree->setHeaderLabel("Presets");
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &tcPresetTakeDlg::slot_tree_double_clicked);
    fill_take_tree(ctx, m_tree, include_unit);
}

void tcPresetTakeDlg::slot_tree_double_clicked(QTreeWidgetItem* item, int)
{
    // The refill is queued because it deletes the item that itemDoubleClicked is still delivering.
    // It runs after this slot and the signal have returned.
    if (!take_tree_item(m_ctx, item, this))
        QMetaObject::invokeMethod(
            this, [this] { fill_take_tree(m_ctx, m_tree, m_include_unit); }, Qt::QueuedConnection);
}
