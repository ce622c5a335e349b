// tcApWiring: the wiring table. Rows name signals and slots by their signatures, so a group class the
// application shell does not include can be wired; a wrong row is reported, never silently lost.
#include "app/tcApWiring.h"

#include "app/tcApWidget.h"
#include "link/tcLinkHub.h"
#include "skin/tcAPBench.h"
#include "skin/tcBenchGroup.h"

#include <QDebug>

namespace {
enum Sender
{
    kWidget,
    kHub,
    kMainGroup,
    kPresetGroup
};

struct tcWireRow
{
    Sender sender;
    const char* signal;
    const char* target; // a slot of the widget, or a signal of the widget it is passed on as
};

constexpr tcWireRow kWireRows[] = {
    {kWidget, SIGNAL(sig_map_settings_dirty(int)), SLOT(slot_map_settings_dirty(int))},
    {kWidget, SIGNAL(sig_gui_settings_dirty(int)), SLOT(slot_gui_settings_dirty(int))},
    {kWidget, SIGNAL(sig_map_globals_dirty()), SLOT(slot_map_globals_dirty())},
    {kWidget, SIGNAL(sig_gui_globals_dirty()), SLOT(slot_gui_globals_dirty())},
    {kWidget, SIGNAL(sig_connecting()), SLOT(slot_connecting())},
    {kWidget, SIGNAL(sig_connect()), SLOT(slot_connect())},
    {kWidget, SIGNAL(sig_connect_accepted()), SLOT(slot_connect_accepted())},
    {kWidget, SIGNAL(sig_connect_rejected()), SLOT(slot_connect_rejected())},
    {kWidget, SIGNAL(sig_disconnect()), SLOT(slot_disconnect())},
    {kWidget, SIGNAL(sig_crc_check()), SLOT(slot_crc_check())},
    {kWidget, SIGNAL(sig_preset_pkg_install()), SLOT(slot_preset_pkg_install())},
    {kWidget, SIGNAL(sig_startup_connect()), SLOT(slot_startup_connect())},
    {kWidget, SIGNAL(sig_request_meters()), SLOT(slot_request_meters())},
    {kWidget, SIGNAL(sig_sgmap_version_update(int, int)), SLOT(slot_sgmap_version_update(int, int))},
    {kWidget, SIGNAL(sig_set_analysis(int, int)), SLOT(slot_set_analysis(int, int))},
    {kWidget, SIGNAL(sig_set_analysis_chain(int, int)), SLOT(slot_set_analysis_chain(int, int))},
    // The link's handlers raise these on the hub; they arrive as the widget's own signals.
    {kHub, SIGNAL(sig_connect_accepted()), SIGNAL(sig_connect_accepted())},
    {kHub, SIGNAL(sig_connect_rejected()), SIGNAL(sig_connect_rejected())},
    {kHub, SIGNAL(sig_recv_version()), SIGNAL(sig_recv_version())},
    {kHub, SIGNAL(sig_summary_changed()), SIGNAL(sig_summary_changed())},
    {kHub, SIGNAL(sig_install_factory_presets()), SIGNAL(sig_install_factory_presets())},
    {kHub, SIGNAL(sig_crc_check()), SIGNAL(sig_crc_check())},
    {kHub, SIGNAL(sig_sgmap_version_update(int, int)), SIGNAL(sig_sgmap_version_update(int, int))},
    {kMainGroup, SIGNAL(sig_about()), SLOT(slot_about())},
    {kMainGroup, SIGNAL(sig_pset_take()), SLOT(slot_pset_take())},
    {kMainGroup, SIGNAL(sig_show_analysis()), SLOT(slot_show_analysis())},
    {kMainGroup, SIGNAL(sig_pset_save()), SLOT(slot_pset_save())},
    {kMainGroup, SIGNAL(sig_online()), SLOT(slot_menu_on_line())},
    {kMainGroup, SIGNAL(sig_exit_app()), SLOT(slot_exitMenu())},
    {kMainGroup, SIGNAL(sig_minimize()), SLOT(slot_minimize())},
    {kMainGroup, SIGNAL(sig_pset_dlg()), SLOT(slot_preset_dlg())},
    {kMainGroup, SIGNAL(sig_device_dlg()), SLOT(slot_device_dlg())},
    {kPresetGroup, SIGNAL(sig_ptree_change()), SLOT(slot_ptree_change())},
    {kPresetGroup, SIGNAL(sig_pset_dlg()), SLOT(slot_preset_dlg())},
    {kPresetGroup, SIGNAL(sig_pset_save()), SLOT(slot_pset_save())},
};

int wire_rows(Sender kind, QObject* sender, tcApWidget* widget)
{
    int failed = 0;
    for (const tcWireRow& row : kWireRows) {
        if (row.sender != kind)
            continue;
        if (!QObject::connect(sender, row.signal, widget, row.target, Qt::QueuedConnection)) {
            qWarning("wiring: cannot connect %s of %s to %s", row.signal + 1,
                     sender->metaObject()->className(), row.target + 1);
            ++failed;
        }
    }
    return failed;
}
} // namespace

int wire_main_widget(tcApWidget* widget, tcLinkHub* hub)
{
    int failed = wire_rows(kWidget, widget, widget);
    if (hub)
        failed += wire_rows(kHub, hub, widget);
    return failed;
}

int wire_control_groups(tcApWidget* widget, const tcAPBench& bench)
{
    int failed = 0;
    for (const auto& group : bench.control_groups()) {
        auto* object = dynamic_cast<QObject*>(group.get());
        if (!object)
            continue;
        const QByteArray name = object->metaObject()->className();
        if (name == "tcControlGroupMain")
            failed += wire_rows(kMainGroup, object, widget);
        else if (name == "tcControlGroupPreset")
            failed += wire_rows(kPresetGroup, object, widget);
    }
    return failed;
}
