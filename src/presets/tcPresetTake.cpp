// Taking favorite files and unit presets into the current processor.
#include "presets/tcPresetTake.h"

#include "link/tcApIface.h"
#include "model/tcPresetDirectory.h"
#include "presets/tcFavoritesTree.h"
#include "presets/tcPresetContext.h"
#include "presets/tcPresetDialogHelpers.h"
#include "presets/tcPresetIcons.h"
#include "presets/tcPresetKinds.h"
#include "storage/tcPresetFile.h"
#include "storage/tcPresetIndex.h"

#include <QTreeWidget>

bool take_preset_file(tcAppContext& ctx, const QString& path, QWidget* parent)
{
    tcPresetSummary summary;
    SETTINGS set;
    const int rc = read_complete_preset(summary, set, path);
    if (rc != kPresetSuccess) {
        report_preset_error(parent, "Error taking preset:", path, rc);
        return false;
    }
    const int processor = tcPresetContext::current_processor(ctx);
    tcLiveSettings& live = ctx.tables->live;
    if (tcSettings::copy_params(&set, live.set(processor), 0) == 0 &&
        live.update_summary(processor, summary) == 0) {
        emit ctx.tables->hub.sig_crc_check();
        emit ctx.tables->hub.sig_sgmap_version_update(processor, summary.sg_flag);
    }
    if (ctx.link)
        ctx.link->send_settings_info(static_cast<uint8_t>(processor), summary);
    return true;
}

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
    unit->setFlags(Qt::ItemIsEnabled);
    unit->setIcon(0, tcPresetIcons::folder());
    const tcPresetDirectory& dir = tcPresetContext::directory(ctx);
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
    if (!item)
        return true;
    const int kind = item->data(0, kKindRole).toInt();
    if (is_file_kind(kind))
        return take_preset_file(ctx, item->data(0, kPathRole).toString(), parent);
    if (is_unit_preset_kind(kind)) {
        if (!tcPresetContext::unit_online(ctx))
            report_not_online(parent, "Take Preset");
        else
            ctx.link->send_preset_recall(static_cast<uint16_t>(tcPresetContext::current_processor(ctx)),
                                         static_cast<uint16_t>(kind & 0xFF));
    }
    return true;
}
