// tcPresetTakeDlg: the modeless "Take Preset" window of the main menu's "Take...": the favorites and, on
// line, the unit's presets; a double click loads one into the current processor.
#pragma once

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;
struct tcAppContext;

class tcPresetTakeDlg : public QDialog
{
    Q_OBJECT
public:
    // Filled once; later changes of the favorites or the unit's presets do not show.
    tcPresetTakeDlg(tcAppContext& ctx, bool include_unit, const QString& text, QWidget* parent = nullptr);

    QTreeWidget* m_tree;

public slots:
    void slot_tree_double_clicked(QTreeWidgetItem* item, int column);

private:
    tcAppContext& m_ctx;
    bool m_include_unit;
    QString m_text; // given by the creator, kept only
};
