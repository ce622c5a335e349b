// The main window's wiring with the default skin: every connection of the widget, the link's hub and the
// control groups is made once, and queued.
#include "app/KX9Widget.h"
#include "core/tcAppContext.h"
#include "groups/tcControlGroupMain.h"
#include "groups/tcControlGroupPreset.h"
#include "groups/tcProductGroups.h"
#include "link/tcLinkHub.h"
#include "presets/tcSimplePresetWidget.h"

#include <gtest/gtest.h>

#include "app_test_home.h"
#include "common/prompt_answers.h"
#include "common/test_app.h"

#include <QSignalSpy>

namespace {
// Expects exactly one connection from signal of sender to target of receiver: the first disconnect finds it,
// a second one finds none (a row wired twice would run its slot twice).
#define EXPECT_WIRED_ONCE(sender, signal, receiver, target)                                                  \
    do {                                                                                                     \
        EXPECT_TRUE(QObject::disconnect(sender, signal, receiver, target)) << #signal " -> " #target;        \
        EXPECT_FALSE(QObject::disconnect(sender, signal, receiver, target))                                  \
            << "twice: " #signal " -> " #target;                                                             \
    } while (false)

using W = tcApWidget;
using H = tcLinkHub;
using G = tcControlGroup;

// Starts the console with only the staged default skin, then checks each connection it made; every
// EXPECT_WIRED_ONCE takes its connection apart, so the widget ends up unwired and any check of
// behaviour has to come before them, as the refill check does.
TEST(MainWindowWiring, WidgetHubAndGroupsAreWiredCompletelyWithTheDefaultSkin)
{
    test_app();
    TempHome home;
    QDir().mkpath(home.app("gl_skins"));
    // No SKIN entry is configured, so the console falls back to gl_skins/default.skin; the staged
    // default skin is used here rather than the test data's basic skin.
    ASSERT_TRUE(QFile::copy(QStringLiteral(SONDREL_STAGE_DIR "/gl_skins/default.skin"),
                            home.app("gl_skins/default.skin")));
    tcPromptAnswers answers;
    KX9Widget w;
    w.set_prompt_answerer(&answers);
    // "-data t" selects the data folder "t" inside the temporary home, the same arguments
    // Console::start passes in the widget tests.
    w.initialise({"sondrel", "-data", "t"});
    ASSERT_EQ(w.skin_name(), "default");
    ASSERT_NE(w.kx9_bench(), nullptr);
    // The start-up work is queued; let it run before the connections are taken apart.
    QCoreApplication::processEvents();
    // main_group and preset_group look the groups up in the bench the skin built; a null here
    // means the default skin does not place that group.
    tcControlGroupMain* main = main_group(*w.kx9_bench());
    tcControlGroupPreset* preset = preset_group(*w.kx9_bench());
    ASSERT_NE(main, nullptr);
    ASSERT_NE(preset, nullptr);
    // qobject_cast yields null if the skin placed some other kind of widget as the preset tree,
    // hence the assertion.
    auto* tree = qobject_cast<tcSimplePresetWidget*>(preset->tree_widget());
    ASSERT_NE(tree, nullptr) << "the default skin places the preset tree";

    // Queued: the group's request reaches the widget (and through it the tree) from the event loop.
    QSignalSpy refill(&w, &tcApWidget::sig_ptree_change);
    // Emitting the group's signal by hand shows the connection is queued: the widget's
    // sig_ptree_change is not seen until processEvents delivers the request, and then it is seen
    // exactly once.
    emit preset->sig_ptree_change();
    EXPECT_EQ(refill.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(refill.count(), 1);

    // Each of the widget's own signals drives the slot of the same name; a second connection would
    // run that slot twice for one emit.
    EXPECT_WIRED_ONCE(&w, &W::sig_map_settings_dirty, &w, &W::slot_map_settings_dirty);
    EXPECT_WIRED_ONCE(&w, &W::sig_gui_settings_dirty, &w, &W::slot_gui_settings_dirty);
    EXPECT_WIRED_ONCE(&w, &W::sig_map_globals_dirty, &w, &W::slot_map_globals_dirty);
    EXPECT_WIRED_ONCE(&w, &W::sig_gui_globals_dirty, &w, &W::slot_gui_globals_dirty);
    EXPECT_WIRED_ONCE(&w, &W::sig_connecting, &w, &W::slot_connecting);
    EXPECT_WIRED_ONCE(&w, &W::sig_connect, &w, &W::slot_connect);
    EXPECT_WIRED_ONCE(&w, &W::sig_connect_accepted, &w, &W::slot_connect_accepted);
    EXPECT_WIRED_ONCE(&w, &W::sig_connect_rejected, &w, &W::slot_connect_rejected);
    EXPECT_WIRED_ONCE(&w, &W::sig_disconnect, &w, &W::slot_disconnect);
    EXPECT_WIRED_ONCE(&w, &W::sig_crc_check, &w, &W::slot_crc_check);
    EXPECT_WIRED_ONCE(&w, &W::sig_preset_pkg_install, &w, &W::slot_preset_pkg_install);
    EXPECT_WIRED_ONCE(&w, &W::sig_startup_connect, &w, &W::slot_startup_connect);
    EXPECT_WIRED_ONCE(&w, &W::sig_request_meters, &w, &W::slot_request_meters);
    EXPECT_WIRED_ONCE(&w, &W::sig_sgmap_version_update, &w, &W::slot_sgmap_version_update);
    EXPECT_WIRED_ONCE(&w, &W::sig_set_analysis, &w, &W::slot_set_analysis);
    EXPECT_WIRED_ONCE(&w, &W::sig_set_analysis_chain, &w, &W::slot_set_analysis_chain);

    // The hub sits in the context's tables and forwards signal to signal onto the widget's
    // signals, which the self-connections above carry on, e.g. hub sig_connect_accepted to
    // W::sig_connect_accepted to slot_connect_accepted.
    H* hub = &w.context().tables->hub;
    EXPECT_WIRED_ONCE(hub, &H::sig_connect_accepted, &w, &W::sig_connect_accepted);
    EXPECT_WIRED_ONCE(hub, &H::sig_connect_rejected, &w, &W::sig_connect_rejected);
    EXPECT_WIRED_ONCE(hub, &H::sig_recv_version, &w, &W::sig_recv_version);
    EXPECT_WIRED_ONCE(hub, &H::sig_summary_changed, &w, &W::sig_summary_changed);
    EXPECT_WIRED_ONCE(hub, &H::sig_install_factory_presets, &w, &W::sig_install_factory_presets);
    EXPECT_WIRED_ONCE(hub, &H::sig_crc_check, &w, &W::sig_crc_check);
    EXPECT_WIRED_ONCE(hub, &H::sig_sgmap_version_update, &w, &W::sig_sgmap_version_update);

    // The main group's requests land on widget slots; sig_online goes to slot_menu_on_line, the
    // slot the meter timer test calls to switch on-line mode.
    EXPECT_WIRED_ONCE(main, &G::sig_about, &w, &W::slot_about);
    EXPECT_WIRED_ONCE(main, &G::sig_pset_take, &w, &W::slot_pset_take);
    EXPECT_WIRED_ONCE(main, &G::sig_show_analysis, &w, &W::slot_show_analysis);
    EXPECT_WIRED_ONCE(main, &G::sig_pset_save, &w, &W::slot_pset_save);
    EXPECT_WIRED_ONCE(main, &G::sig_online, &w, &W::slot_menu_on_line);
    EXPECT_WIRED_ONCE(main, &G::sig_exit_app, &w, &W::slot_exitMenu);
    EXPECT_WIRED_ONCE(main, &G::sig_minimize, &w, &W::slot_minimize);
    EXPECT_WIRED_ONCE(main, &G::sig_pset_dlg, &w, &W::slot_preset_dlg);
    EXPECT_WIRED_ONCE(main, &G::sig_device_dlg, &w, &W::slot_device_dlg);

    // sig_pset_dlg and sig_pset_save are wired from both groups; a disconnect names its sender, so
    // each group's connection is counted on its own.
    EXPECT_WIRED_ONCE(preset, &G::sig_ptree_change, &w, &W::slot_ptree_change);
    EXPECT_WIRED_ONCE(preset, &G::sig_pset_dlg, &w, &W::slot_preset_dlg);
    EXPECT_WIRED_ONCE(preset, &G::sig_pset_save, &w, &W::slot_pset_save);
    // The tree refills both on the widget's forwarded request and straight from the hub, so the
    // hub's sig_summary_changed has two receivers, the widget and the tree.
    EXPECT_WIRED_ONCE(&w, &W::sig_ptree_change, tree, &tcSimplePresetWidget::slot_ptree_change);
    EXPECT_WIRED_ONCE(hub, &H::sig_summary_changed, tree, &tcSimplePresetWidget::slot_ptree_change);
}
} // namespace
