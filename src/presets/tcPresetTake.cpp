// Taking favorite files and unit presets into the current processor.
#include "presets/tcPresetTake.h"

#include "core/tcConsoleUnit.h"
#include "core/tcProcessorPresets.h"
#include "core/tcSlotCommands.h"
#include "model/tcPresetDirectory.h"
#include "presets/tcFavoritesTree.h"
#include "presets/tcPresetContext.h"
#include "presets/tcPresetDialogHelpers.h"
#include "presets/tcPresetIcons.h"
#include "presets/tcPresetKinds.h"
#include "storage/tcPresetFile.h"
#include "storage/tcPresetIndex.h"

#include <QTreeWidget>

// true only for kPresetSuccess. Every other code is reported with the path before false is
// returned.
bool take_preset_file(tcAppContext& ctx, const QString& path, QWidget* parent)
{
    const int rc = take_file(ctx, path);
    if (rc != kPresetSuccess)
        report_preset_error(*ctx.prompt, parent, "Error taking preset:", path, rc);
    return rc == kPresetSuccess;
}

// The favorites come first and the unit's presets after them, so with include_unit the "Sondrel"
// item is the last top-level item.
void fill_take_tree(tcAppContext& ctx, QTreeWidget* tree, bool include_unit)
{
    fill_favorites_tree(ctx.folders.favorites.absolutePath(), tree, nullptr, true, true,
                        tcPresetContext::installed_packages(ctx));
    if (!include_unit) {
        if (QTreeWidgetItem* first = tree->topLevelItem(0))
            first->setExpanded(true);
        return;
    }
    auto* unit = new QTreeWidgetItem(tree);
    unit->setText(0, "Sondrel");
    unit->setData(0, kKindRole, 0);
    // Enabled but not selectable, so the "Sondrel" folder itself cannot be selected.
    unit->setFlags(Qt::ItemIsEnabled);
    unit->setIcon(0, tcPresetIcons::folder());
    const tcPresetDirectory& dir = tcPresetContext::directory(ctx);
    // Slots with no preset and slots whose lock is kLockFourth get no item. The slot is stored in
    // the kind, and take_tree_item reads it back from the kind's low 8 bits.
    for (int slot = 0; slot < tcPresetDirectory::kSlots; ++slot) {
        const tcPresetSummary& row = *dir.row(slot);
        if (!row.used || row.lock == kLockFourth)
            continue;
        auto* item = new QTreeWidgetItem(unit);
        item->setText(0, row.name_qstring());
        item->setData(0, kKindRole, ITEM_UNIT_PRESET + slot);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setIcon(0, tcPresetIcons::doc());
    }
    unit->setExpanded(true);
}

bool take_tree_item(tcAppContext& ctx, QTreeWidgetItem* item, QWidget* parent)
{
    // A null item counts as success, so callers do not refill.
    if (!item)
        return true;
    const int kind = item->data(0, kKindRole).toInt();
    if (is_file_kind(kind))
        return take_preset_file(ctx, item->data(0, kPathRole).toString(), parent);
    if (is_unit_preset_kind(kind)) {
        tcUnitPort unit = console_unit(ctx);
        // Only kNotOnline is reported. A recall that fails in any other way still returns true,
        // and the tree is not refilled.
        if (recall_slot(unit, tcPresetContext::current_processor(ctx), kind & 0xFF).status ==
            tcUnitOpResult::Status::kNotOnline)
            ctx.prompt->inform("Take Preset", tcAppStatus::kNotOnlineText, parent);
    }
    return true;
}
