// tcSimplePresetWidget: the preset tree a skin places on the main screen (region "REGION_PSET_TREE"): the
// favorites and the unit's presets, refilled when either changes; a double click loads a preset into the
// current processor.
#pragma once

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
struct tcAppContext;

class tcSimplePresetWidget : public QWidget
{
    Q_OBJECT
public:
    // Created on the skin's host widget with the region's rectangle. The unit's summary reports refill the
    // tree, and so does slot_ptree_change (the main window wires its sig_ptree_change to it).
    tcSimplePresetWidget(tcAppContext& ctx, QWidget* host, int x, int y, int width, int height);

    QTreeWidget* tree() const { return m_tree; }

public slots:
    void slot_tree_double_clicked(QTreeWidgetItem* item, int column);
    void slot_ptree_change();

private:
    QTreeWidget* m_tree;
    bool m_include_unit = true;
    tcAppContext& m_ctx;
};
