// The difference dialog and its printout.
#include "presets/tcPresetsDiffDlg.h"

#include "presets/tcCenterOnParent.h"
#include "presets/tcListingPrinter.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeWidget>
#include <QVBoxLayout>

// The comparison is made once, in the initializer list, so the two sides are read only during
// construction. print works from the same m_rows later.
tcPresetsDiffDlg::tcPresetsDiffDlg(const tcPresetSide& left, const QString& left_label,
                                   const tcPresetSide& right, const QString& right_label, QWidget* parent,
                                   bool factory_mode)
    : QDialog(parent), m_rows(compare_presets(left, right, factory_mode)), m_diff_tree(new QTreeWidget(this)),
      m_print_btn(new QPushButton("Print...", this))
{
    setWindowTitle("Preset Difference");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowIcon(QApplication::windowIcon());
    setModal(true);
    resize(353, 413);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_diff_tree);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(6);
    buttons->setContentsMargins(5, 5, 5, 5);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(m_print_btn);
    layout->addLayout(buttons);
    connect(m_print_btn, &QPushButton::clicked, this, &tcPresetsDiffDlg::print);

    // Column 0 names the setting, and columns 1 and 2 carry the caller's labels for the left and
    // right presets.
    m_diff_tree->setHeaderLabels({"Setting", left_label, right_label});
    m_diff_tree->setAlternatingRowColors(true);
    m_diff_tree->setRootIsDecorated(false);
    m_diff_tree->setColumnWidth(0, 110);
    m_diff_tree->setColumnWidth(1, 100);
    // Each comparison row becomes one top-level item in m_rows order. Only differing rows get
    // colours, across all three columns.
    for (const tcPresetCompareRow& r : m_rows) {
        auto* item = new QTreeWidgetItem(m_diff_tree, {r.setting, r.left, r.right});
        if (!r.differs)
            continue;
        for (int c = 0; c < 3; ++c) {
            item->setBackground(c, QColor(kDifferBackground));
            item->setForeground(c, QColor(kDifferText));
        }
    }
    // Placed after the layout and contents are set, so the centring uses the dialog's final size.
    center_dialog_on_parent(this);
}

void tcPresetsDiffDlg::print(bool)
{
    tcListingPrinter printer;
    // A non-zero result from begin, as after a cancelled print dialog, prints nothing and leaves
    // end uncalled.
    if (printer.begin("Melkar Sondrel", "Differences", this) != 0)
        return;
    for (const tcPresetCompareRow& r : m_rows) {
        // Differing rows print in the highlight colour kDifferBackground, and all other rows in
        // opaque black.
        printer.set_text_colour(QColor(r.differs ? kDifferBackground : 0xff000000u));
        // The fields are split by tabs: the marker ("**" or two spaces) with the setting, an empty
        // field, the left value and the right value. print_tabbed_line receives the tab stops 30,
        // 37 and 50.
        printer.print_tabbed_line(
            QString("%1 %2\t%3\t%4\t%5").arg(r.differs ? "**" : "  ", r.setting, "", r.left, r.right),
            {30, 37, 50});
    }
    printer.end();
}
