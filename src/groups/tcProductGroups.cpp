// The product's group factory, processor selection, label refresh and tweak edit restriction.
#include "groups/tcProductGroups.h"

#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"
#include "core/tcAppContext.h"
#include "groups/tcControlGroupMain.h"
#include "groups/tcControlGroupPreset.h"
#include "groups/tcControlGroupTweek.h"
#include "model/tcLiveSettings.h"
#include "model/tcPresetSummary.h"
#include "presets/tcSimplePresetWidget.h"
#include "skin/tcKX9Bench.h"
#include "storage/tcSgMaps.h"

tcGroupEnv group_env(tcAppContext& context)
{
    tcGroupEnv env;
    // Without tables the live sets and globals stay null, and the groups take the empty cases
    // tcGroupEnv describes.
    if (context.tables) {
        env.live = &context.tables->live;
        env.globals = &context.tables->globals;
    }
    env.maps = context.maps.get();
    env.config = context.config.get();
    // Every hook captures this pointer rather than a copy of the context, so each call reads the
    // context's state at that moment.
    tcAppContext* c = &context; // the context outlives every bench
    env.processor_selected = [c](int processor) { c->live_processor = processor; };
    env.unit_logged_in = [c] { return c->status.is_connected(); };
    env.inform = [c](const QString& title, const QString& text) { c->prompt->inform(title, text); };
    // Labels of the selected device; the list may already be gone while the window closes.
    env.processor_label = [c](int i, QString* label) {
        // No device list or no selected device gives false, and the selector's labels keep their
        // text.
        const tcDeviceEntry* device = c->devices ? c->devices->selected() : nullptr;
        if (!device)
            return false;
        *label = device->label(i);
        return true;
    };
    // The preset tree in the skin's "REGION_PSET_TREE"; the Preset group owns it.
    env.preset_tree = [c](QWidget* host, const QRect& geometry) -> QWidget* {
        // The widget is parented to host; the Preset group takes it as its own and deletes it with
        // itself.
        return new tcSimplePresetWidget(*c, host, geometry.x(), geometry.y(), geometry.width(),
                                        geometry.height());
    };
    return env;
}

tcKX9Bench::GroupFactory product_group_factory(const tcGroupEnv& env)
{
    // env is captured by value, so every bench made later gets its groups over a copy of the same
    // hooks and pointers.
    return [env](tcKX9Bench& b) {
        tcKX9Bench* bench = &b; // the guard lives in the bench
        b.set_edit_guard([bench, env](int control_id) {
            // The off-line check comes first; when it blocks, || skips the tweak check, so no
            // "Restricted Preset" box appears while no unit is logged in.
            return live_edit_blocked(*bench, env, control_id) || tweak_edit_blocked(env, control_id);
        });
        b.add_control_group(std::make_unique<tcControlGroupMain>(&b, env));
        b.add_control_group(std::make_unique<tcControlGroupPreset>(&b, env));
        b.add_control_group(std::make_unique<tcControlGroupTweek>(&b, env));
    };
}

void install_product_groups(tcKX9Bench& bench, const tcGroupEnv& env)
{
    bench.set_group_factory(product_group_factory(env));
}

namespace {
template <class Group>
Group* find_group(const tcAPBench& bench)
{
    for (const auto& g : bench.control_groups()) {
        // The first group of that class in the bench's list; null when the list holds none.
        if (auto* group = dynamic_cast<Group*>(g.get()))
            return group;
    }
    return nullptr;
}
} // namespace

tcControlGroupMain* main_group(const tcAPBench& bench)
{
    return find_group<tcControlGroupMain>(bench);
}

tcControlGroupPreset* preset_group(const tcAPBench& bench)
{
    return find_group<tcControlGroupPreset>(bench);
}

tcControlGroupTweek* tweak_group(const tcAPBench& bench)
{
    return find_group<tcControlGroupTweek>(bench);
}

void select_live_processor(tcAPBench& bench, const tcGroupEnv& env, int index)
{
    if (!env.live || index == env.live->selected())
        return;
    // The application hears of the new processor only when set_selected accepts the index, but
    // every group is refreshed either way.
    if (env.live->set_selected(index) && env.processor_selected)
        env.processor_selected(env.live->selected());
    for (const auto& g : bench.control_groups())
        g->refresh_all();
}

void refresh_processor_labels(const tcAPBench& bench)
{
    if (tcControlGroupMain* g = main_group(bench))
        g->refresh_processor_labels();
}

bool live_edit_blocked(const tcAPBench& bench, const tcGroupEnv& env, int control_id)
{
    // An empty hook counts as logged in, so nothing is blocked.
    if (!env.unit_logged_in || env.unit_logged_in())
        return false;
    for (const auto& g : bench.control_groups()) {
        // Blocked when any group claims the id as changing unit values, such as a tweak knob or
        // its display.
        if (auto* group = dynamic_cast<const tcControlGroup*>(g.get());
            group && group->changes_unit_values(control_id))
            return true;
    }
    return false;
}

bool tweak_edit_blocked(const tcGroupEnv& env, int control_id)
{
    // Knobs and displays of the ten tweaks; the labels 3002 .. 3026 are not edits (3029 lies outside).
    if (control_id < 3000 || control_id > 3028 || (control_id - 3000) % 3 == 2)
        return false;
    tcPresetSummary summary;
    // Missing sets or map, or a summary that cannot be read, leave the edit allowed.
    if (!env.live || !env.maps || env.live->copy_summary(env.live->selected(), summary) != 0)
        return false;
    if (summary.sg_flag == kSgFactory)
        return false;
    const uint16_t version = env.maps->map_version();
    // Flag and map version are compared as 16-bit values, so a preset whose flag equals this map's
    // version passes.
    if (uint16_t(summary.sg_flag) == version)
        return false;
    const QString title = QStringLiteral("Restricted Preset");
    const QString text =
        QStringLiteral("Your current preset has GUI Lite access restrictions.\nFound Type: ") +
        QString::fromLatin1(tcPresetSummary::sg_type_text(summary.sg_flag).c_str()) +
        QStringLiteral("\nExpecting Type: ") +
        QString::fromLatin1(tcPresetSummary::sg_type_text(version).c_str());
    // The box appears on each refused edit; without an inform hook the edit is still refused, only
    // silently.
    if (env.inform)
        env.inform(title, text);
    return true;
}
