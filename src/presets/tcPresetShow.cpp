// The preset view, comparison, listing and SG flag dialogs as the preset panes reach them.
#include "presets/tcPresetShow.h"

#include "core/tcAppContext.h"
#include "presets/CPresetsViewDlg.h"
#include "presets/tcPresetContext.h"
#include "presets/tcPresetListing.h"
#include "presets/tcPresetsDiffDlg.h"
#include "presets/tcSgFlagView.h"

// factory_mode and globals are read once, here. The returned callbacks keep those values even if
// factory mode changes later, so a fresh tcPresetShow is needed to see such a change. globals is
// null when ctx has no tables.
tcPresetShow default_preset_show(const tcAppContext& ctx)
{
    const bool factory_mode = tcPresetContext::factory_mode_now(ctx);
    const tcParamSet* globals = ctx.tables ? &ctx.tables->globals : nullptr;
    tcPresetShow show;
    // Each dialog runs with exec, so the call returns only when the dialog closes.
    show.view = [=](const tcSettings& set, const tcPresetSummary& summary, QWidget* parent) {
        CPresetsViewDlg dialog(set, summary, parent, factory_mode, globals);
        dialog.exec();
    };
    show.diff = [=](const tcSettings& a, const tcPresetSummary& sa, const QString& label_a,
                    const tcSettings& b, const tcPresetSummary& sb, const QString& label_b, QWidget* parent) {
        tcPresetsDiffDlg dialog({&a, &sa}, label_a, {&b, &sb}, label_b, parent, factory_mode);
        dialog.exec();
    };
    show.print = [=](const tcSettings& set, const tcPresetSummary&, const QString& title, QWidget* parent) {
        print_preset_listing(parent, set, title, factory_mode, globals);
    };
    // Repacks the rows into the (label, sg_flag) pairs that the SG flag view takes, keeping their
    // order.
    show.sg_flags = [](const QVector<tcSgFlagRow>& rows, QWidget* parent) {
        tcSgFlagRows list;
        for (const tcSgFlagRow& r : rows)
            list.append({r.label, r.sg_flag});
        show_sg_flag_view(parent, list);
    };
    return show;
}
