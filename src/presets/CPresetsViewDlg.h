// CPresetsViewDlg: one preset's parameters with their values; in factory mode also their order, ids,
// types, ranges, defaults and flags, and the global parameters, sortable by any column.
#pragma once

#include <QDialog>
#include <QTreeWidgetItem>

class QTreeWidget;
class tcParamSet;
class tcSettings;
struct tcPresetSummary;

// A row that sorts numerically by the "Ord" column (2): "10" after "2"; other columns by their texts.
class TreeWidgetItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override;
};

class CPresetsViewDlg : public QDialog
{
    Q_OBJECT
public:
    // globals: the unit's global set, listed in factory mode (none: left out). Set and summary are read
    // during construction only.
    CPresetsViewDlg(const tcSettings& set, const tcPresetSummary& summary, QWidget* parent, bool factory_mode,
                    const tcParamSet* globals);

    QTreeWidget* tree() const { return m_tree; }

private:
    QTreeWidget* m_tree;
};
