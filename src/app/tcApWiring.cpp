// tcApWiring: the wiring tables. A row names a signal of its sender class and the widget's slot (or signal,
// to pass it on as the widget's own) by member-function pointers, so the compiler checks every row.
#include "app/tcApWiring.h"

#include "app/tcApWidget.h"
#include "groups/tcControlGroupMain.h"
#include "groups/tcControlGroupPreset.h"
#include "groups/tcProductGroups.h"
#include "link/tcLinkHub.h"
#include "presets/tcSimplePresetWidget.h"
#include "skin/tcAPBench.h"

namespace {
// One row of a sender's table: connects that signal of sender to widget, queued.
template <class Sender>
using tcWireRow = QMetaObject::Connection (*)(Sender* sender, tcApWidget* widget);

template <class Sender, auto Signal, auto Target>
QMetaObject::Connection queued(Sender* sender, tcApWidget* widget)
{
    return QObject::connect(sender, Signal, widget, Target, Qt::QueuedConnection);
}

using W = tcApWidget;
using H = tcLinkHub;
using G = tcControlGroup; // the groups' signals are declared on their base class
using Main = tcControlGroupMain;
using Preset = tcControlGroupPreset;

constexpr tcWireRow<W> kWidgetRows[] = {
    queued<W, &W::sig_map_settings_dirty, &W::slot_map_settings_dirty>,
    queued<W, &W::sig_gui_settings_dirty, &W::slot_gui_settings_dirty>,
    queued<W, &W::sig_map_globals_dirty, &W::slot_map_globals_dirty>,
    queued<W, &W::sig_gui_globals_dirty, &W::slot_gui_globals_dirty>,
    queued<W, &W::sig_connecting, &W::slot_connecting>,
    queued<W, &W::sig_connect, &W::slot_connect>,
    queued<W, &W::sig_connect_accepted, &W::slot_connect_accepted>,
    queued<W, &W::sig_connect_rejected, &W::slot_connect_rejected>,
    queued<W, &W::sig_disconnect, &W::slot_disconnect>,
    queued<W, &W::sig_crc_check, &W::slot_crc_check>,
    queued<W, &W::sig_preset_pkg_install, &W::slot_preset_pkg_install>,
    queued<W, &W::sig_startup_connect, &W::slot_startup_connect>,
    queued<W, &W::sig_request_meters, &W::slot_request_meters>,
    queued<W, &W::sig_sgmap_version_update, &W::slot_sgmap_version_update>,
    queued<W, &W::sig_set_analysis, &W::slot_set_analysis>,
    queued<W, &W::sig_set_analysis_chain, &W::slot_set_analysis_chain>,
};

// The link's handlers raise these on the hub; they arrive as the widget's own signals.
constexpr tcWireRow<H> kHubRows[] = {
    queued<H, &H::sig_connect_accepted, &W::sig_connect_accepted>,
    queued<H, &H::sig_connect_rejected, &W::sig_connect_rejected>,
    queued<H, &H::sig_recv_version, &W::sig_recv_version>,
    queued<H, &H::sig_summary_changed, &W::sig_summary_changed>,
    queued<H, &H::sig_install_factory_presets, &W::sig_install_factory_presets>,
    queued<H, &H::sig_crc_check, &W::sig_crc_check>,
    queued<H, &H::sig_sgmap_version_update, &W::sig_sgmap_version_update>,
};

constexpr tcWireRow<Main> kMainGroupRows[] = {
    queued<Main, &G::sig_about, &W::slot_about>,
    queued<Main, &G::sig_pset_take, &W::slot_pset_take>,
    queued<Main, &G::sig_show_analysis, &W::slot_show_analysis>,
    queued<Main, &G::sig_pset_save, &W::slot_pset_save>,
    queued<Main, &G::sig_online, &W::slot_menu_on_line>,
    queued<Main, &G::sig_exit_app, &W::slot_exitMenu>,
    queued<Main, &G::sig_minimize, &W::slot_minimize>,
    queued<Main, &G::sig_pset_dlg, &W::slot_preset_dlg>,
    queued<Main, &G::sig_device_dlg, &W::slot_device_dlg>,
};

constexpr tcWireRow<Preset> kPresetGroupRows[] = {
    queued<Preset, &G::sig_ptree_change, &W::slot_ptree_change>,
    queued<Preset, &G::sig_pset_dlg, &W::slot_preset_dlg>,
    queued<Preset, &G::sig_pset_save, &W::slot_pset_save>,
};

template <class Sender, std::size_t N>
int wire_rows(const tcWireRow<Sender> (&rows)[N], Sender* sender, tcApWidget* widget)
{
    int failed = 0;
    for (const tcWireRow<Sender> row : rows) {
        if (!row(sender, widget))
            ++failed;
    }
    return failed;
}
} // namespace

int wire_main_widget(tcApWidget* widget, tcLinkHub* hub)
{
    int failed = wire_rows(kWidgetRows, widget, widget);
    if (hub)
        failed += wire_rows(kHubRows, hub, widget);
    return failed;
}

int wire_control_groups(tcApWidget* widget, const tcAPBench& bench)
{
    int failed = 0;
    if (Main* group = main_group(bench))
        failed += wire_rows(kMainGroupRows, group, widget);
    if (Preset* group = preset_group(bench)) {
        failed += wire_rows(kPresetGroupRows, group, widget);
        // The widget's own sig_ptree_change (the preset library closed, a preset saved) refills the tree.
        if (auto* tree = qobject_cast<tcSimplePresetWidget*>(group->tree_widget())) {
            if (!QObject::connect(widget, &W::sig_ptree_change, tree,
                                  &tcSimplePresetWidget::slot_ptree_change, Qt::QueuedConnection))
                ++failed;
        }
    }
    return failed;
}
