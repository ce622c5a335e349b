// The preset view dialog.
#include "presets/CPresetsViewDlg.h"

#include "model/tcPresetSummary.h"
#include "model/tcSettings.h"
#include "presets/tcCenterOnParent.h"
#include "presets/tcPresetListing.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTreeWidget>

namespace {
QString text_of(const tcString& s)
{
    // The explicit length means the whole string is converted, not just the part up to a first NUL
    // byte.
    return QString::fromLatin1(s.c_str(), s.length());
}

const char* type_name(uint8_t type)
{
    // Any type that is neither float nor int is shown as "bool".
    return type == MAP_TYPE::kFloat ? "float" : type == MAP_TYPE::kInt ? "int" : "bool";
}

const char* yes_no(bool on)
{
    return on ? "TRUE" : "false";
}

// "Value" .. "Default" of a factory-mode row (columns 1 and 3 to 7).
void fill_factory_columns(QTreeWidgetItem* row, const tcParamSet& set, uint16_t id, uint8_t type, int ord)
{
    // param_range_texts formats the limits: integers with "%d", and booleans with the two words
    // given.
    const tcParamRangeTexts r = param_range_texts(set, id, type, "%d", "true", "false");
    row->setText(2, QString::number(ord));
    // The ID is shown in lower-case hex with no prefix; for example, id 26 shows as "1a".
    row->setText(3, QString::asprintf("%x", id));
    row->setText(4, type_name(type));
    row->setText(5, r.lowest);
    row->setText(6, r.highest);
    row->setText(7, r.fallback);
}
} // namespace

bool TreeWidgetItem::operator<(const QTreeWidgetItem& other) const
{
    const QTreeWidget* tree = treeWidget();
    // An item that is not in a tree compares by column 0.
    const int column = tree ? tree->sortColumn() : 0;
    if (column == 2)
        return text(2).toInt() < other.text(2).toInt(); // not a number: 0
    return text(column) < other.text(column);
}

CPresetsViewDlg::CPresetsViewDlg(const tcSettings& set, const tcPresetSummary& summary, QWidget* parent,
                                 bool factory_mode, const tcParamSet* globals)
    : QDialog(parent), m_tree(new QTreeWidget(this))
{
    setWindowTitle("Preset View");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowIcon(QApplication::windowIcon());
    resize(311, 408);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setAlternatingRowColors(true);
    m_tree->setRootIsDecorated(false);
    if (factory_mode)
        m_tree->setHeaderLabels({"Setting", "Value", "Ord", "ID", "Type", "Min", "Max", "Default",
                                 "Follow I/O", "Secret", "Tweeker"});
    else
        m_tree->setHeaderLabels({"Setting", "Value"});
    m_tree->setColumnWidth(0, 110);

    // ord also counts the three header rows (Name, Num IDs, CRC), so the first parameter row is
    // number 4.
    int ord = 0;
    auto add_row = [&](const QString& setting, const QString& value) {
        auto* row = new TreeWidgetItem(m_tree);
        row->setText(0, setting);
        row->setText(1, value);
        ++ord;
        if (factory_mode)
            row->setText(2, QString::number(ord));
        return row;
    };
    add_row("Name", summary.name_qstring());
    add_row("Num IDs", QString::asprintf("%d", summary.num_main));
    // The CRC is shown as eight upper-case hex digits, zero-padded.
    add_row("CRC", QString::asprintf("%08X", summary.crc_main));
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id)) {
        // Secret parameters appear only in factory mode.
        if (secret(id) && !factory_mode)
            continue;
        QTreeWidgetItem* row = add_row(text_of(set.name_text(id)), text_of(set.current_text(id)));
        if (!factory_mode)
            continue;
        fill_factory_columns(row, set, id, param_type(id), ord);
        row->setText(8, yes_no(follow_io(id)));
        row->setText(9, yes_no(secret(id)));
        // The Tweeker column is TRUE when the id lies in the tweak range, both ends included.
        row->setText(10, yes_no(id >= kIdFirstTweak && id <= kIdLastTweak));
    }
    if (factory_mode) {
        // Globals continue the same ord count after the preset's parameters and are marked by a
        // "g:" prefix. Columns 8 to 10 stay empty for them.
        if (globals)
            for (uint16_t id = first_global_param(); id != kParamEnd; id = next_global_param(id)) {
                QTreeWidgetItem* row =
                    add_row("g:" + text_of(globals->name_text(id)), text_of(globals->current_text(id)));
                fill_factory_columns(row, *globals, id, global_param_type(id), ord);
            }
        // Rows are sorted by Ord before sorting is turned on, so the dialog opens in the order the
        // rows were added.
        m_tree->sortItems(2, Qt::AscendingOrder);
        m_tree->setSortingEnabled(true);
    }
    // Centring happens after resize, so it uses the 311 × 408 size.
    center_dialog_on_parent(this);
}
