// The main screen's preset tree.
#include "presets/tcSimplePresetWidget.h"

#include "app/tcAppContext.h"
#include "presets/tcPresetTake.h"

#include <QTreeWidget>
#include <QVBoxLayout>

tcSimplePresetWidget::tcSimplePresetWidget(tcAppContext& ctx, QWidget* host, int x, int y, int width,
                                           int height)
    : QWidget(host), m_tree(new QTreeWidget(this)), m_host(host), m_ctx(ctx)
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
    // The main window forwards the unit's summary reports as its own sig_summary_changed; a host without
    // it (a test window) has the hub's reports instead.
    bool host_reports_summaries = false;
    for (const char* signal : {"sig_summary_changed()", "sig_ptree_change()"}) {
        if (host && host->metaObject()->indexOfSignal(signal) >= 0) {
            connect(host, (QByteArray("2") + signal).constData(), this, SLOT(slot_ptree_change()),
                    Qt::QueuedConnection);
            host_reports_summaries |= QByteArray(signal) == "sig_summary_changed()";
        }
    }
    if (!host_reports_summaries)
        connect(&ctx.tables->hub, &tcLinkHub::sig_summary_changed, this,
                &tcSimplePresetWidget::slot_ptree_change, Qt::QueuedConnection);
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
