// tcPresetsDiffDlg: two presets side by side, the rows in which they differ highlighted, and a printout
// of the comparison. The rows are compare_presets' (model/tcPresetCompare.h), as `sondrel-tool preset
// diff` prints them.
#pragma once

#include "model/tcPresetCompare.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

class tcPresetsDiffDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr QRgb kDifferBackground = 0xffc00000;
    static constexpr QRgb kDifferText = 0xffffffff;

    // Both sides are read during construction only. Secret parameters only in factory mode.
    tcPresetsDiffDlg(const tcPresetSide& left, const QString& left_label, const tcPresetSide& right,
                     const QString& right_label, QWidget* parent, bool factory_mode);

    QTreeWidget* diff_tree() const { return m_diff_tree; }
    QPushButton* print_btn() const { return m_print_btn; }

public slots:
    // Prints every row, differing ones marked "**" and in red; a cancelled print dialog prints nothing.
    void print(bool checked = false);

private:
    QVector<tcPresetCompareRow> m_rows;
    QTreeWidget* m_diff_tree;
    QPushButton* m_print_btn;
};
