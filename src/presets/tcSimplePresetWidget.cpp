// The main screen's preset tree.
#include "presets/tcSimplePresetWidget.h"

#include "core/tcAppContext.h"
#include "presets/tcPresetTake.h"

#include <QTreeWidget>
#include <QVBoxLayout>

tcSimplePresetWidget::tcSimplePresetWidget(tcAppContext& ctx, QWidget* host, int x, int y, int width,
                                           int height)
    : QWidget(host), m_tree(new QTreeWidget(this)), m_ctx(ctx)
{
    setGeometry(x, y, width, height);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    // A style sheet addresses the tree by this property.
    m_tree->setProperty("class", "PresetTree QTreeWidget");
    m_tree->setMouseTracking(true);
    m_tree->setColumnCount(1);
    m_tree->setHeaderHidden(true);

    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &tcSimplePresetWidget::slot_tree_double_clicked);
    // The unit's summary reports refill the tree; the main window connects its own sig_ptree_change as well.
    connect(&ctx.tables->hub, &tcLinkHub::sig_summary_changed, this, &tcSimplePresetWidget::slot_ptree_change,
            Qt::QueuedConnection);
    slot_ptree_change();
}

void tcSimplePresetWidget::slot_tree_double_clicked(QTreeWidgetItem* item, int)
{
    if (!take_tree_item(m_ctx, item, this))
        QMetaObject::invokeMethod(this, &tcSimplePresetWidget::slot_ptree_change, Qt::QueuedConnection);
}

void tcSimplePresetWidget::slot_ptree_change()
{
    fill_take_tree(m_ctx, m_tree, m_include_unit);
}
