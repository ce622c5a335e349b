// The product's control groups on a tcKX9Bench: the factory that makes Main, Preset and Tweak after
// every skin load, the tweak edit restriction, selecting the live processor and the label refresh.
#pragma once

#include "groups/tcGroupEnv.h"
#include "skin/tcKX9Bench.h"

class tcAPBench;
class tcControlGroupMain;
class tcControlGroupPreset;
class tcControlGroupTweek;
struct tcAppContext;

// The parts of the application context the groups use (live sets, globals, map, store, the selected
// device's labels), with the context's note of the selected processor kept in step. The tree hook is
// left empty.
tcGroupEnv group_env(tcAppContext& context);

// The factory a tcKX9Bench runs after each successful load: it creates the Main, Preset and Tweak groups
// over env (in this order) and makes the bench answer is_edit_blocked with the off-line and the tweak edit
// restrictions.
tcKX9Bench::GroupFactory product_group_factory(const tcGroupEnv& env);
// The same factory installed on one bench.
void install_product_groups(tcKX9Bench& bench, const tcGroupEnv& env);

// The groups the factory made on this bench, or none (another skin, no load yet).
tcControlGroupMain* main_group(const tcAPBench& bench);
tcControlGroupPreset* preset_group(const tcAPBench& bench);
tcControlGroupTweek* tweak_group(const tcAPBench& bench);

// Selects processor index (0..7) of the live sets and refreshes every group of the bench; selecting the
// processor already selected does nothing, an index beyond the live sets keeps the selection but still
// refreshes the groups.
void select_live_processor(tcAPBench& bench, const tcGroupEnv& env, int index);
// The Main group re-reads the processor labels (after the labels or device dialogs).
void refresh_processor_labels(const tcAPBench& bench);

// While no unit is logged in (env.unit_logged_in), controls of the bench's groups that change parameters
// take no edits; they keep showing the last known values.
bool live_edit_blocked(const tcAPBench& bench, const tcGroupEnv& env, int control_id);

// The tweak edit restriction: edits of the tweak knobs and displays (3000 to 3028, labels excepted) are
// refused, with the "Restricted Preset" box, while the selected processor's preset was made for another
// map version; factory presets (sg_flag -1) are never restricted.
bool tweak_edit_blocked(const tcGroupEnv& env, int control_id);
