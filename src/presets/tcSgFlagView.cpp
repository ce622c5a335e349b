// The SG flag view dialog.
#include "presets/tcSgFlagView.h"

#include "model/tcPresetSummary.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QTreeWidget>

QString sg_flag_text(int sg_flag)
{
    // The cast makes only the low 16 bits count, read as signed. For example, 65535 is treated as
    // -1.
    const tcString text = tcPresetSummary::sg_type_text(static_cast<int16_t>(sg_flag));
    return QString::fromLatin1(text.c_str(), text.length());
}

QColor sg_flag_colour(int sg_flag)
{
    // The three named types each have a colour of their own. Every other value falls through to
    // the range test below.
    switch (static_cast<int16_t>(sg_flag)) {
    case kSgLegacy:
        return QColor(0xffc00000u);
    case kSgFactory:
        return QColor(0xff0000c0u);
    case kSgFullEditor:
        return QColor(0xffc00080u);
    default:
        break;
    }
    const int16_t v = static_cast<int16_t>(sg_flag);
    // Every value from 1 to kSgMaxMapVersion shares one colour. Everything else gets opaque black.
    return QColor(v >= 1 && v <= kSgMaxMapVersion ? 0xffc08000u : 0xff000000u);
}

tcSgFlagViewDlg::tcSgFlagViewDlg(QWidget* parent, const tcSgFlagRows& rows)
    : QDialog(parent), m_tree(new QTreeWidget(this))
{
    setWindowTitle("SG Flag View");
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowIcon(QApplication::windowIcon());
    setMinimumSize(350, 350);
    resize(350, 350);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_tree);
    m_tree->setRootIsDecorated(false);
    m_tree->setHeaderLabels({"Preset", "SG Flag"});
    m_tree->setColumnWidth(0, 200);
    m_tree->setColumnWidth(1, 150);
    const QIcon doc(":/Resources/doc.png");
    // Rows keep their given order. Only the flag column is coloured, and every label gets the same
    // doc icon.
    for (const auto& [label, flag] : rows) {
        auto* item = new QTreeWidgetItem(m_tree, {label, sg_flag_text(flag)});
        item->setIcon(0, doc);
        item->setForeground(1, sg_flag_colour(flag));
    }
}

void show_sg_flag_view(QWidget* parent, const tcSgFlagRows& rows)
{
    // Modal. The dialog lives on the stack and is destroyed when exec returns.
    tcSgFlagViewDlg dialog(parent, rows);
    dialog.exec();
}
